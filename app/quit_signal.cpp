/*
 * Signal handlers only set a flag, which the main window's tick polls and clears.
 */
#include "app/quit_signal.h"

#include <csignal>

namespace {

volatile sig_atomic_t quit_requested = 0;

void request_quit(int) { quit_requested = 1; }

}  // namespace

void install_quit_signal_handlers() {
  struct sigaction action = {};
  action.sa_handler = request_quit;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

// Several signals that arrive before a poll count as one request.
bool take_quit_request() {
  if (!quit_requested) return false;
  quit_requested = 0;
  return true;
}
