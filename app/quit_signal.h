// SIGTERM and SIGINT (a desktop session ending, Ctrl+C in a terminal) ask
// the client to quit the orderly way: the tick sees the request and runs
// the same shutdown as the quit command.
#pragma once

void install_quit_signal_handlers();
// True once per received request.
bool take_quit_request();
