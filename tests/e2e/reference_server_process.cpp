/*
 * Starts the reference server with a 300-second lifetime plus the caller's options, waits up to
 * ten seconds for its "listening text" line and reads both ports from it.
 */
#include "tests/e2e/reference_server_process.h"

#include <cstdio>

bool reference_server_process::start(const std::vector<std::string>& options, const std::string& cwd) {
  std::vector<std::string> argv = {REFERENCE_GAME_SERVER, "--lifetime", "300"};
  argv.insert(argv.end(), options.begin(), options.end());
  if (!process_.start(argv, cwd) || !process_.wait_for("listening text ", 10000)) return false;
  const std::string line = process_.line_with("listening text ");
  // Both numbers must parse; a line that yields fewer than two leaves start false.
  return sscanf(line.c_str(), "listening text %d rpc %d", &text_port_, &rpc_port_) == 2;
}
