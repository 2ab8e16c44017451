// Points the process log at a private file for the life of the object, sets
// the debug level, and hands back what was logged.
#pragma once

#include <string>

#include "tests/support/temp_dir.h"

class log_capture {
 public:
  explicit log_capture(int level = 3);
  ~log_capture();
  log_capture(const log_capture&) = delete;
  log_capture& operator=(const log_capture&) = delete;

  // Everything logged since construction or the last clear().
  std::string text() const;
  void clear();
  bool contains(const std::string& fragment) const { return text().find(fragment) != std::string::npos; }

 private:
  temp_dir dir_;
  std::string path_;
  long offset_ = 0;
  int saved_level_;
};
