/*
 * The SIGUSR1 handler only sets a volatile sig_atomic_t flag. take_listing_request reads and
 * clears it outside the handler, so signals arriving before one call count as a single request.
 */
#include "app/listing_signal.h"

#include <csignal>
#include <cstdlib>

namespace {

volatile sig_atomic_t listing_requested = 0;

void request_listing(int) { listing_requested = 1; }

}  // namespace

void install_listing_signal_handler() {
  if (!getenv("TOLVIK_MENU_LISTING")) return;
  struct sigaction action = {};
  action.sa_handler = request_listing;
  sigemptyset(&action.sa_mask);
  // SA_RESTART resumes system calls the signal interrupts instead of letting them fail with EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(SIGUSR1, &action, nullptr);
}

bool take_listing_request() {
  if (!listing_requested) return false;
  listing_requested = 0;
  return true;
}
