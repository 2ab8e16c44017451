// The client's own "//" commands, tried in their matching order.
#pragma once

class process_command_target;

// Runs the first command whose word matches the first word of text; true
// when one matched.
bool run_client_command(process_command_target& target, const char* text);
