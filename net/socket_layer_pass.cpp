/*
 * Runs the network part of one main-loop pass through a socket_layer_loop, which remembers the
 * last second whose once-a-second work has run.
 */
#include "net/socket_layer_pass.h"


#include "core/library_code_notify.h"
#include "core/vexa_event_scheduler.h"
#include "net/vexa_server_socket.h"

socket_layer_loop::socket_layer_loop() : last_second_(socket_layer_now()) {}

void socket_layer_loop::pass() {
  vexa_server_socket::read_sockets();
  vexa_server_socket::tick_sockets();
  const int64_t now = socket_layer_now();
  if (now != last_second_) {
    vexa_server_socket::second_tick_sockets();
    const int64_t old = last_second_;
    ++last_second_;
    // With last_second_ at 100 and now at 103, the second tick runs once, the skip of 3 seconds is
    // reported, and last_second_ jumps to 103.
    if (now != last_second_) {
      library_code_notifyf(VEXA_NOTIFY_INFO, VEXA_MODULE_SERVER_MAIN,
                           "Server main loop lag detect - time skip of %d seconds.", static_cast<int>(now - old));
      last_second_ = now;
    }
  }
  vexa_event_scheduler::instance().run_due_events();
  vexa_server_socket::write_sockets();
}
