// The background thread that keeps the soundpack in step with the game's
// web server: after a start delay it runs one update under the lock file,
// then sleeps six hours after a success or ten minutes after a failure, and
// again. Configured before start; stop() ends it at exit.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

#include "audio/soundpack_update.h"

class vexa_soundpack_updater {
 public:
  static constexpr int kStartDelayMs = 5000;
  static constexpr int kRetrySeconds = 600;
  static constexpr int kRefreshSeconds = 21600;

  vexa_soundpack_updater() = default;
  ~vexa_soundpack_updater() { stop(); }
  vexa_soundpack_updater(const vexa_soundpack_updater&) = delete;
  vexa_soundpack_updater& operator=(const vexa_soundpack_updater&) = delete;

  // Each 1 when taken; 0 (logged) while running or for a null argument.
  int set_local_soundpack_path(const char* path);
  int set_remote_host_parameters(const char* host, const char* root_path, const char* list_name);
  int set_remote_connection(int port, bool use_ssl);
  // Shorter waits, for tests.
  void set_delays(int start_delay_ms, int retry_seconds, int refresh_seconds);

  // 1 when the thread "soundpack updater" was started.
  int start();
  // Ends the thread (an update in progress stops at its next read) and
  // waits for it; nothing when not running.
  void stop();
  bool running() const { return running_; }

  // One round of the thread: the lock, one update, the lock released. The
  // seconds to sleep before the next round.
  int run_once();
  int rounds() const { return rounds_; }

 private:
  static void thread_main(void* self);
  void run();
  // false when stopped during the wait.
  bool wait_ms(long long ms);

  std::atomic<bool> running_{false};
  std::atomic<bool> stop_requested_{false};
  std::atomic<int> rounds_{0};
  int start_delay_ms_ = kStartDelayMs;
  int retry_seconds_ = kRetrySeconds;
  int refresh_seconds_ = kRefreshSeconds;
  std::string local_;
  soundpack_source source_;

  std::mutex mutex_;
  std::condition_variable wake_;
  bool thread_done_ = true;
};
