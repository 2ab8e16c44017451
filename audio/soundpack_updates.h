// The application's two calls for the soundpack updater: start it at boot
// for <data directory>/soundpack from the chosen soundpack server, stop it
// at exit. Toolkit-free.
#pragma once

// 1 when the updater thread was started. Nothing is fetched unless a
// soundpack server was chosen on the command line (the default is a
// placeholder name that never resolves): the log says so once, and the
// result is 0, as when the thread could not start. demo: the client plays
// in its demo world (the line says so).
int start_soundpack_updates(const char* data_directory, bool demo);
// Ends the updater thread (within a quarter second when it is downloading).
void stop_soundpack_updates();
