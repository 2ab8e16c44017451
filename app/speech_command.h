// "//speech": speech on or off, its rate, whether the player's own commands
// are read aloud and whether a new command cuts what is still to be said.
// Each change is the character's setting, as the Preferences menu makes it;
// without words the command says how speech stands.
#pragma once

class TolvikConfig;
class process_command_target;

// argument: the words after "//speech", or null.
void speech_command(process_command_target& target, TolvikConfig& config, const char* argument);
