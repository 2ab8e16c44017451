// The demo world's few sounds: shipped beside the program and copied into
// the data directory's soundpack, where the server's names find them.
#pragma once

#include <string>

// The folder of the demo sounds for a program in exe_dir: the build tree's
// "../audio/demo_soundpack", else an installation's
// "../share/tolvik/demo_soundpack"; "" when neither is there.
std::string find_demo_soundpack(const std::string& exe_dir);

// Copies each .ogg file of source_dir into <data_dir>/soundpack/demo/ unless
// an identical copy is there. The number of files copied; -1 (logged) when
// one could not be.
int install_demo_soundpack(const std::string& source_dir, const std::string& data_dir);
