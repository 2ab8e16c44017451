// Watches the X display for game_text_burst.sh: every interval a checksum
// of the whole root window's pixels, one line per shot, until the stop file
// appears. Far lighter than a screenshot program per shot, so the shots
// keep their pace while the client and the server use the CPU.
//   screen_checksums INTERVAL_MS STOP_FILE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "core/vexa_crc32.h"

int main(int argc, char** argv) {
  if (argc != 3 || atoi(argv[1]) < 1) {
    fputs("usage: screen_checksums INTERVAL_MS STOP_FILE\n", stderr);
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
  while (access(argv[2], F_OK) != 0) {
    XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) break;
    const size_t bytes = static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(image->height);
    printf("%08x\n", crc32(image->data, bytes));
    fflush(stdout);
    XDestroyImage(image);
    const timespec pause{interval_ms / 1000, (interval_ms % 1000) * 1000000};
    nanosleep(&pause, nullptr);
  }
  XCloseDisplay(display);
  return 0;
}
