// The reference game server as a program of its own, started for one test
// on free loopback ports; it ends with the object (and on its own after a
// few minutes at the latest).
#pragma once

#include <string>
#include <vector>

#include "tests/e2e/child_process.h"

class reference_server_process {
 public:
  // Extra options of reference_game_server, run in cwd ("" for the test's
  // own); false when it did not come up.
  bool start(const std::vector<std::string>& options = {}, const std::string& cwd = "");
  void stop() { process_.stop(); }

  // Waits until the server reports the event line (or the time is up).
  bool saw(const std::string& event, int timeout_ms = 5000) { return process_.wait_for("\n" + event, timeout_ms); }
  // Reads its output without waiting; true when the event line is there.
  bool has(const std::string& event) {
    process_.pump();
    return process_.output().find("\n" + event) != std::string::npos;
  }
  const std::string& output() const { return process_.output(); }

  int text_port() const { return text_port_; }
  int rpc_port() const { return rpc_port_; }

 private:
  child_process process_;
  int text_port_ = 0;
  int rpc_port_ = 0;
};
