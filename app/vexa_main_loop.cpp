/*
 * Keeps one static loop state. start_main_loop must succeed first, because it creates the socket
 * layer; until then main_loop_pass only logs an error. Each pass stamps the clock, checks for a
 * stall against the previous pass, then runs the socket layer.
 */
#include "app/vexa_main_loop.h"

#include <cstdint>
#include <cstdio>
#include <memory>

#include "core/library_code_notify.h"
#include "core/vexa_clock.h"
#include "core/vexa_log.h"
#include "net/init_ssl.h"
#include "net/socket_layer_pass.h"

namespace {

struct main_loop_state {
  uint64_t now_us = 0;  // the main-loop clock, read at the top of each pass
  double previous_pass_seconds = 0;
  std::unique_ptr<socket_layer_loop> sockets;
};

main_loop_state& loop_state() {
  static main_loop_state the_state;
  return the_state;
}

double seconds_of(uint64_t us) { return static_cast<double>(us) / 1e6; }

}  // namespace

int start_main_loop() {
  main_loop_state& s = loop_state();
  if (!init_ssl()) {
    library_code_notify("Boot failed, SSL startup is broken.", VEXA_NOTIFY_HARDFAIL, VEXA_MODULE_SERVER_MAIN);
    return 0;
  }
  s.now_us = clock_us();
  // Setting the previous pass to boot time makes the first stall check measure from here.
  s.previous_pass_seconds = seconds_of(s.now_us);
  library_code_notify("Boot complete.  Entering main loop.", VEXA_NOTIFY_INFO, VEXA_MODULE_SERVER_MAIN);
  // The socket layer's last second starts at the current one.
  s.sockets = std::make_unique<socket_layer_loop>();
  return 1;
}

void check_main_loop_stall() {
  main_loop_state& s = loop_state();
  const double now = seconds_of(s.now_us);
  const double elapsed = now - s.previous_pass_seconds;
  // Compares the clock stamped by main_loop_pass, not a fresh reading; e.g. a previous pass at
  // 10.0 and now at 11.5 logs 1.500.
  if (elapsed > 1.0 || elapsed < -1.0) {
    char line[96];
    snprintf(line, sizeof line, "Main loop stall detected - %.3f seconds.\n", elapsed);
    logfile_write(line);
  }
  s.previous_pass_seconds = now;
}

void main_loop_pass() {
  main_loop_state& s = loop_state();
  if (!s.sockets) {
    if (log_level > 0) log_printf("Error in main_loop_pass(), main loop not started.\n");
    return;
  }
  s.now_us = clock_us();
  check_main_loop_stall();
  s.sockets->pass();
}
