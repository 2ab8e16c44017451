// Opening files whose names come from outside: only regular files, and
// never a wait on a FIFO or a device on the way.
#pragma once

#include <cstdio>

// The file opened for reading in binary, or null when it cannot be opened
// or is no regular file (a directory, FIFO, socket or device).
FILE* open_regular_file(const char* path);
