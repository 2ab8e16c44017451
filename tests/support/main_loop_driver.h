// Runs the socket layer as the main loop does, on a clock the test moves.
// Network traffic needs real time to happen, so every pass also sleeps a
// little; every wait is bounded in real time. Header only: only the tests
// that link the network library use it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

#include "net/socket_layer_pass.h"
#include "net/vexa_server_socket.h"
#include "tests/support/moved_clock.h"

class main_loop_driver {
 public:
  main_loop_driver() : loop_(new socket_layer_loop) {}
  ~main_loop_driver() {
    delete loop_;
    vexa_server_socket::destroy_all();
  }
  main_loop_driver(const main_loop_driver&) = delete;
  main_loop_driver& operator=(const main_loop_driver&) = delete;

  void pass() {
    loop_->pass();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Passes (the clock standing still) until done() or the real-time limit.
  bool run_until(const std::function<bool()>& done, int real_ms = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(real_ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      pass();
    }
    return true;
  }
  // Moves the clock on one second at a time, with a few passes after each.
  void run_seconds(int seconds, int passes_per_second = 3) {
    for (int s = 0; s < seconds; ++s) {
      clock_.advance(1000);
      for (int i = 0; i < passes_per_second; ++i) pass();
    }
  }

 private:
  moved_clock clock_;  // first in, last out: the loop runs on it
  socket_layer_loop* loop_;
};
