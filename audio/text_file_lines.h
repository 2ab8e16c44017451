// The lines of a text file, without their "\n" or "\r\n" ends.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Calls fn for each line until it returns false. 1 when the file was read
// to its end, 0 when it could not be opened or read or fn stopped.
int for_each_file_line(const char* path, const std::function<bool(std::string&)>& fn);
