// Test fixtures of the configuration: a private environment and a private
// data directory, so that no test reads or writes the real home.
#pragma once

#include <map>
#include <string>

#include "tests/support/temp_dir.h"

// Environment variables seen by the configuration while the object lives.
class fake_environment {
 public:
  explicit fake_environment(std::map<std::string, std::string> variables);
  ~fake_environment();
  fake_environment(const fake_environment&) = delete;
  fake_environment& operator=(const fake_environment&) = delete;
};

// A fresh data directory ("<temp>/Quorvane", through APPDATA) for one test.
class temp_data_directory {
 public:
  temp_data_directory();
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  temp_dir dir_;
  fake_environment environment_;
  std::string path_;
};
