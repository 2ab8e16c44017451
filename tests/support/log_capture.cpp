/*
 * Redirects the log to a file in its own temporary directory and reads back only what was written
 * after a remembered byte offset.
 */
#include "tests/support/log_capture.h"

#include <fstream>
#include <sstream>

#include "core/vexa_log.h"

log_capture::log_capture(int level) : path_(dir_.path() + "/captured_log.txt"), saved_level_(log_level) {
  logfile_open(path_.c_str());
  log_level = level;
  clear();
}

log_capture::~log_capture() {
  log_level = saved_level_;
  logfile_close();
}

std::string log_capture::text() const {
  std::ifstream in(path_, std::ios::binary);
  in.seekg(offset_);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

void log_capture::clear() {
  std::ifstream in(path_, std::ios::binary | std::ios::ate);
  // Opening at the end makes tellg the file size, so text() skips everything logged before this
  // call.
  offset_ = static_cast<long>(in.tellg());
}
