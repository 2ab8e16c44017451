// The tolvik client. The window and the network arrive in later steps; for
// now the program runs its boot steps that exist and reports them.
#include <csignal>
#include <cstring>

#include "core/vexa_event_scheduler.h"
#include "core/vexa_log.h"
#include "core/vexa_random.h"

int main(int argc, char** argv) {
  // A peer that resets a connection must not kill the client: writes report
  // the error instead.
  signal(SIGPIPE, SIG_IGN);
  // Installations and sessions must not share identifiers.
  random_reseed();

  log_level = 2;
  logfile_open(nullptr);
  if (log_level > 1) log_printf("--------------------------- BOOT START --------------------------\n");
  for (int i = 1; i < argc; ++i) {
    if (log_level > 1) log_printf("Command line argument %d: '%s'\n", i, argv[i]);
  }
  vexa_event_scheduler::instance().run_due_events();
  if (log_level > 1) log_printf("tolvik: core services started; no window in this build yet.\n");
  logfile_close();
  return 0;
}
