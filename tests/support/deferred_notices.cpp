/*
 * Runs the scheduler's due events while a level-0 log capture swallows what they print.
 */
#include "tests/support/deferred_notices.h"

#include "core/vexa_event_scheduler.h"
#include "tests/support/log_capture.h"

void discard_deferred_notices() {
  log_capture quiet(0);
  vexa_event_scheduler::instance().run_due_events();
}
