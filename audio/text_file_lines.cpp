/*
 * Reads the file one byte at a time and cuts lines at '\n', dropping one '\r' before it, then
 * passes each line to fn. A last line without a final newline is still passed, and an empty file
 * produces no call.
 */
#include "audio/text_file_lines.h"

int for_each_file_line(const char* path, const std::function<bool(std::string&)>& fn) {
  FILE* file = fopen(path, "rb");
  if (!file) return 0;
  std::string line;
  bool going = true;
  int c;
  while (going && (c = fgetc(file)) != EOF) {
    if (c != '\n') {
      line.push_back(static_cast<char>(c));
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    going = fn(line);
    line.clear();
  }
  if (going && !line.empty()) {
    if (line.back() == '\r') line.pop_back();
    going = fn(line);
  }
  const bool read_all = going && !ferror(file);
  fclose(file);
  return read_all ? 1 : 0;
}
