/*
 * Rebuilds the exclude set from the file on each load; a name keeps any trailing blanks, so "a.wav
 * " and "a.wav" differ.
 */
#include "audio/soundpack_exclude_list.h"

#include <cstdio>
#include <cstdlib>

#include "audio/text_file_lines.h"

int soundpack_exclude_list::load_file(const char* path) {
  names_.clear();
  return for_each_file_line(path, [this](std::string& line) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') return true;
    names_.insert(line.substr(start));
    return true;
  });
}
