// The demo world: the project's reference game server run as a child of the
// client on free loopback ports, so that a player with no game server at
// hand sees a live world at once. Toolkit-free.
#pragma once

#include <sys/types.h>

#include <string>

#include "core/vexa_child_process.h"

// The environment variable that names the server program.
constexpr char kReferenceServerVariable[] = "TOLVIK_REFERENCE_SERVER";

class demo_world {
 public:
  static constexpr int kStartupMs = 10000;  // bound on the wait for its ports
  static constexpr int kStopGraceMs = 2000; // bound on the wait after SIGTERM

  demo_world() = default;
  ~demo_world() { stop(); }
  demo_world(const demo_world&) = delete;
  demo_world& operator=(const demo_world&) = delete;

  // Finds the server program (find_reference_server), starts it on free
  // ports and waits at most startup_ms for them. 1 with server_address()
  // set; 0 (logged) with failure() telling the player why, and no process
  // left behind.
  int start(int startup_ms = kStartupMs);
  // "127.0.0.1:<text port>:<rpc port>", for choose_game_server; "" when not
  // running.
  const std::string& server_address() const { return address_; }
  // Once per main-loop tick, never waiting: reads away the server's output
  // so that it never stalls on a full pipe. 1 while it runs; 0 once it has
  // ended (logged once, and reaped).
  int poll();
  // SIGTERM, then SIGKILL to its whole process group after kStopGraceMs;
  // reaped either way.
  void stop();

  const std::string& failure() const { return failure_; }
  pid_t pid() const { return process_.pid(); }

 private:
  int fail(const std::string& why);
  int wait_for_ports(const std::string& program, int startup_ms);

  vexa_child_process process_;
  std::string address_;
  std::string failure_;
};

// Where the server program is: env_value when it is set and not empty (an
// explicit choice is never replaced); else, of exe_dir's
// "../tools/reference_game_server" (the build tree) and
// "../libexec/tolvik/reference_game_server" (an installation), the first that
// is executable; else "".
std::string find_reference_server(const char* env_value, const std::string& exe_dir);
