// Another program run by an end-to-end test: its standard input is a pipe
// the test writes, its output (standard output and error together) a pipe
// the test reads without blocking. The program is ended when the object
// goes, and dies with the test process if that ends first.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class child_process {
 public:
  child_process() = default;
  ~child_process() { stop(); }
  child_process(const child_process&) = delete;
  child_process& operator=(const child_process&) = delete;

  // env: extra "NAME=value" entries. false when it could not be started.
  bool start(const std::vector<std::string>& argv, const std::string& cwd = "",
             const std::vector<std::string>& env = {});
  bool write(const std::string& bytes);
  // Reads whatever output is waiting (for at most wait_ms).
  void pump(int wait_ms = 0);
  // Reads until the output holds text or the time is up; true when found.
  bool wait_for(const std::string& text, int timeout_ms);
  // The first output line that contains text ("" when none).
  std::string line_with(const std::string& text) const;
  const std::string& output() const { return output_; }
  // Waits (boundedly) for the program to end by itself; its exit status or -1.
  int wait_exit(int timeout_ms);
  // SIGTERM, then SIGKILL when it does not end within two seconds.
  void stop();

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string output_;
};
