// Watches the X display for game_text_burst.sh: every interval a checksum
// of the root window's pixels (or of one region of it), one line per shot
// with its time, until the stop file appears. Far lighter than a screenshot
// program per shot, so the shots keep their pace while the client and the
// server use the CPU.
//   screen_checksums INTERVAL_MS STOP_FILE [WxH+X+Y]
// Each line: milliseconds of the real-time clock (as date +%s%3N), then the checksum.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "core/vexa_crc32.h"

int main(int argc, char** argv) {
  if ((argc != 3 && argc != 4) || atoi(argv[1]) < 1) {
    fputs("usage: screen_checksums INTERVAL_MS STOP_FILE [WxH+X+Y]\n", stderr);
    return 2;
  }
  const long interval_ms = atol(argv[1]);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    fputs("screen_checksums: no display\n", stderr);
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, root, &attributes);
  unsigned width = static_cast<unsigned>(attributes.width);
  unsigned height = static_cast<unsigned>(attributes.height);
  int x = 0;
  int y = 0;
  if (argc == 4 && sscanf(argv[3], "%ux%u+%d+%d", &width, &height, &x, &y) != 4) {
    fputs("screen_checksums: the region is WxH+X+Y\n", stderr);
    return 2;
  }
  while (access(argv[2], F_OK) != 0) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    XImage* image = XGetImage(display, root, x, y, width, height, AllPlanes, ZPixmap);
    if (!image) break;
    const size_t bytes = static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(image->height);
    printf("%lld %08x\n", static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000, crc32(image->data, bytes));
    fflush(stdout);
    XDestroyImage(image);
    const timespec pause{interval_ms / 1000, (interval_ms % 1000) * 1000000};
    nanosleep(&pause, nullptr);
  }
  XCloseDisplay(display);
  return 0;
}
