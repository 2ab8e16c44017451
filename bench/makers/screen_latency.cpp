// The screen side of screen_latency.sh: how soon a region of the X display
// changes. Polls a small region every millisecond and compares checksums.
//   screen_latency key WxH+X+Y KEYSYM   presses the key (XTest) and prints the
//                                       milliseconds until the region changed
//   screen_latency change WxH+X+Y       prints the wall-clock time in
//                                       milliseconds (as date +%s%3N, with
//                                       fractions) at which the region changed
// Both give up after 3 seconds and print -1.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/vexa_crc32.h"

namespace {

constexpr double kGiveUpMs = 3000;

double wall_ms() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct region {
  unsigned width = 0, height = 0;
  int x = 0, y = 0;
};

uint32_t checksum(Display* display, const region& r) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), r.x, r.y, r.width, r.height, AllPlanes, ZPixmap);
  if (!image) return 0;
  const size_t bytes = static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(image->height);
  const uint32_t sum = crc32(image->data, bytes);
  XDestroyImage(image);
  return sum;
}

// The wall-clock time of the first change from `before`, or -1.
double wait_for_change(Display* display, const region& r, uint32_t before, double since) {
  const timespec pause{0, 1000 * 1000};
  while (wall_ms() - since < kGiveUpMs) {
    if (checksum(display, r) != before) return wall_ms();
    nanosleep(&pause, nullptr);
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool key = argc == 4 && strcmp(argv[1], "key") == 0;
  const bool change = argc == 3 && strcmp(argv[1], "change") == 0;
  region r;
  if ((!key && !change) || sscanf(argv[2], "%ux%u+%d+%d", &r.width, &r.height, &r.x, &r.y) != 4) {
    fputs("usage: screen_latency key WxH+X+Y KEYSYM | screen_latency change WxH+X+Y\n", stderr);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    fputs("screen_latency: no display\n", stderr);
    return 1;
  }
  const uint32_t before = checksum(display, r);
  const double start = wall_ms();
  if (key) {
    const KeySym sym = XStringToKeysym(argv[3]);
    const unsigned code = XKeysymToKeycode(display, sym);
    if (sym == NoSymbol || code == 0) {
      fprintf(stderr, "screen_latency: no key %s\n", argv[3]);
      return 2;
    }
    XTestFakeKeyEvent(display, code, True, 0);
    XTestFakeKeyEvent(display, code, False, 0);
    XSync(display, False);
    const double pressed = wall_ms();
    const double changed = wait_for_change(display, r, before, pressed);
    printf("%.1f\n", changed < 0 ? -1.0 : changed - pressed);
  } else {
    const double changed = wait_for_change(display, r, before, start);
    printf("%.1f\n", changed);
  }
  XCloseDisplay(display);
  return 0;
}
