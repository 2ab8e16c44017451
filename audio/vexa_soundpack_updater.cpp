/*
 * Configures and runs the soundpack update thread. The setters refuse changes while running_ is
 * set. start() marks the updater running and launches thread_main, which calls run(): it waits out
 * the start delay, then repeats run_once and sleeps for the seconds it returns until a stop is
 * requested. stop() sets stop_requested_, wakes any wait and blocks until run() sets thread_done_,
 * with mutex_ and wake_ guarding that handshake. Each round takes the lock file, so only one
 * update runs at a time.
 */
#include "audio/vexa_soundpack_updater.h"

#include <chrono>

#include "core/vexa_file_lock.h"
#include "core/vexa_files.h"
#include "core/vexa_log.h"
#include "core/vexa_string_buffer.h"
#include "core/vexa_threads.h"

namespace {

// Returns true when the call must be refused, and logs only in that case.
bool refuse_while_running(bool running, const char* function) {
  if (running && log_level > 0) {
    log_printf("Error in vexa_soundpack_updater::%s(), cannot change config while updater is running.\n", function);
  }
  return running;
}

bool refuse_null(const void* value, const char* function, const char* what) {
  if (!value && log_level > 0) log_printf("Error in vexa_soundpack_updater::%s(), null %s.\n", function, what);
  return !value;
}

}  // namespace

int vexa_soundpack_updater::set_local_soundpack_path(const char* path) {
  if (refuse_while_running(running_, "set_local_soundpack_path")) return 0;
  if (refuse_null(path, "set_local_soundpack_path", "path")) return 0;
  local_ = path;
  // A trailing slash is ensured: "sounds" becomes "sounds/", and "" becomes "/".
  if (local_.empty() || local_.back() != '/') local_ += '/';
  return 1;
}

int vexa_soundpack_updater::set_remote_host_parameters(const char* host, const char* root_path,
                                                       const char* list_name) {
  if (refuse_while_running(running_, "set_remote_host_parameters")) return 0;
  if (refuse_null(host, "set_remote_host_parameters", "hostname")) return 0;
  if (refuse_null(root_path, "set_remote_host_parameters", "path")) return 0;
  if (refuse_null(list_name, "set_remote_host_parameters", "manifest filename")) return 0;
  source_.host = host;
  // A leading slash is ensured: "pack" becomes "/pack".
  source_.root = root_path[0] == '/' ? root_path : std::string("/") + root_path;
  source_.list_name = list_name;
  return 1;
}

int vexa_soundpack_updater::set_remote_connection(int port, bool use_ssl) {
  if (refuse_while_running(running_, "set_remote_connection")) return 0;
  source_.port = port;
  source_.use_ssl = use_ssl;
  return 1;
}

void vexa_soundpack_updater::set_delays(int start_delay_ms, int retry_seconds, int refresh_seconds) {
  start_delay_ms_ = start_delay_ms;
  retry_seconds_ = retry_seconds;
  refresh_seconds_ = refresh_seconds;
}

int vexa_soundpack_updater::start() {
  if (running_) {
    if (log_level > 0) log_printf("Error in vexa_soundpack_updater::start(), this updater is already running.\n");
    return 0;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // thread_done_ is cleared before the thread exists, so a stop() called right after start()
    // waits for the thread to finish.
    thread_done_ = false;
  }
  stop_requested_ = false;
  running_ = true;
  if (start_thread("soundpack updater", thread_main, this)) return 1;
  // When the thread cannot be started, both flags are restored, so a later stop() returns at once
  // instead of waiting forever.
  running_ = false;
  std::lock_guard<std::mutex> lock(mutex_);
  thread_done_ = true;
  return 0;
}

void vexa_soundpack_updater::stop() {
  std::unique_lock<std::mutex> lock(mutex_);
  stop_requested_ = true;
  wake_.notify_all();
  // When no thread is running, thread_done_ is already true and the wait returns at once;
  // stop_requested_ stays set until the next start() clears it.
  wake_.wait(lock, [this] { return thread_done_; });
}

void vexa_soundpack_updater::thread_main(void* self) { static_cast<vexa_soundpack_updater*>(self)->run(); }

void vexa_soundpack_updater::run() {
  if (wait_ms(start_delay_ms_)) {
    // run_once returns seconds, which are multiplied to milliseconds; the loop ends when a wait is
    // cut short by stop().
    while (wait_ms(1000LL * run_once())) {
    }
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // Both flags change under mutex_ before notify_all, so stop() sees thread_done_ set and returns.
  running_ = false;
  thread_done_ = true;
  wake_.notify_all();
}

bool vexa_soundpack_updater::wait_ms(long long ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  // stop() sets the flag while holding mutex_, so the wake-up cannot slip in between the predicate
  // check and the wait.
  wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_requested_.load(); });
  return !stop_requested_;
}

int vexa_soundpack_updater::run_once() {
  ++rounds_;
  vexa_string_buffer reason;
  if (!vexa_create_and_check_writeable_directory(local_.c_str(), 0700, &reason)) {
    if (log_level > 0) log_printf("Unable to create soundpack directory '%s'.\n", local_.c_str());
    return retry_seconds_;
  }
  // If the lock file is already held, by another process or another updater, this round does
  // nothing and is retried after retry_seconds_.
  const int lock = lock_file((local_ + soundpack_update::kLockFile).c_str());
  if (lock == kVexaInvalidLockHandle) {
    if (log_level > 1) log_printf("Soundpack update already in progress, doing nothing.\n");
    return retry_seconds_;
  }
  // The update gets a pointer to the stop flag, which lets stop() end it partway through.
  soundpack_update update(source_, local_, &stop_requested_);
  int interval = retry_seconds_;
  if (update.update_files()) {
    if (log_level > 2) log_printf("Soundpack update success, sleeping %d seconds.\n", refresh_seconds_);
    interval = refresh_seconds_;
  } else if (log_level > 0) {
    log_printf("Soundpack update failed?  Trying again in ten minutes.\n");
  }
  // The lock file is released after both a successful and a failed update.
  unlock_file(lock);
  return interval;
}
