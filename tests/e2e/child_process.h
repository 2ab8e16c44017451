// Another program run by an end-to-end test: its standard input is a pipe
// the test writes, its output (standard output and error together) is
// collected as the test reads it. The program is ended when the object goes.
#pragma once

#include <string>
#include <vector>

#include "core/vexa_child_process.h"

class child_process {
 public:
  // env: extra "NAME=value" entries. false when it could not be started.
  bool start(const std::vector<std::string>& argv, const std::string& cwd = "",
             const std::vector<std::string>& env = {});
  bool write(const std::string& bytes) { return process_.write_input(bytes); }
  // Reads whatever output is waiting (for at most wait_ms).
  void pump(int wait_ms = 0) { process_.read_output(&output_, wait_ms); }
  // Reads until the output holds text or the time is up; true when found.
  bool wait_for(const std::string& text, int timeout_ms);
  // The first output line that contains text ("" when none).
  std::string line_with(const std::string& text) const;
  const std::string& output() const { return output_; }
  // Waits (boundedly) for the program to end by itself; its exit status or -1.
  int wait_exit(int timeout_ms) { return process_.wait_exit(timeout_ms, &output_); }
  // SIGTERM, then SIGKILL when it does not end within two seconds.
  void stop() { process_.stop(2000, &output_); }

 private:
  vexa_child_process process_;
  std::string output_;
};
