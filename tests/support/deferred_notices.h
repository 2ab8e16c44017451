// Pool refills leave their notices waiting in the process-wide scheduler;
// tests that take from pools run them unprinted, so that the next test
// starts with nothing pending.
#pragma once

void discard_deferred_notices();
