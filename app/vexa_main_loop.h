// The main loop: one pass per 20 ms tick of the main window runs the socket
// layer (reads, per-tick and once-a-second work, deferred events, writes)
// after checking how long ago the previous pass ran.
#pragma once

// Starts SSL and the loop's clocks. 1 on success, 0 when SSL cannot start.
int start_main_loop();

// One pass; the main window's tick is its only caller.
void main_loop_pass();

// Writes a stall line to the debug log, whatever the log level, when the
// pass comes more than a second after the previous one (or the clock went
// back by more than a second).
void check_main_loop_stall();
