// The process-wide debug log: the levelled print, the log output (a file, or
// standard output when no file is open) and its stamped lines.
#pragma once

#include <atomic>

#include "core/vexa_string_buffer.h"

// 0 nothing, 1 errors, 2 warnings and information, 3 traces. Call sites test
// it before they call log_printf.
extern std::atomic<int> log_level;

// Formats with printf rules (at most 10239 characters) and writes the text
// exactly as formatted: no stamp, no newline added.
void log_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

int logfile_open(const char* name);  // null name: standard output
// The log of a new session: the last session's file under name is kept as
// previous_name first (one generation, replacing the one before), so that
// after a crash its record survives the restart. 1 when name opened.
int logfile_open_keeping_previous(const char* name, const char* previous_name);
int logfile_close();
const char* logfile_name();
int logfile_is_open();
int logfile_write(const char* text);
int logfile_stamp(const char* text);
int logfile_stamp_pair(const char* tag, const char* text);

// At boot, lines written before the log file is chosen are kept and written
// into it once it opens, instead of going to standard output. Stopping the
// hold sends the kept lines wherever the log goes now (standard output when
// nothing is open). Boot runs on one thread; so must the hold.
void logfile_hold_until_open();
void logfile_stop_holding();
// Stops the hold and drops the kept lines: a boot that ends before it has
// a log says why on the terminal itself.
void logfile_drop_held();

// Raw output: one handle, written without locks or allocation.
class vexa_signal_safe_logfile {
 public:
  vexa_signal_safe_logfile() = default;
  vexa_signal_safe_logfile(const vexa_signal_safe_logfile&) = delete;
  vexa_signal_safe_logfile& operator=(const vexa_signal_safe_logfile&) = delete;
  ~vexa_signal_safe_logfile();

  int open(const char* name);
  int open_stdout();
  int close();
  int write(const char* text);
  int is_open() const { return handle_ >= 0; }
  int is_stdout() const { return is_stdout_; }

 private:
  int handle_ = -1;
  std::atomic<int> write_failure_reported_{0};
  int is_stdout_ = 0;
};

class vexa_logfile {
 public:
  int open(const char* name);
  int close();
  int write(const char* text);
  int stamp(const char* text);
  int stamp_pair(const char* tag, const char* text);
  const char* name() const { return name_.length() ? name_.text() : nullptr; }
  int is_open() const { return output_.is_open(); }
  void set_announce(int announce) { announce_ = announce; }
  void hold_until_open() { holding_ = 1; }
  void stop_holding();
  void drop_held();

  // The one log of the process; it lives until the process ends so that
  // code running at exit can still log.
  static vexa_logfile& instance();

 private:
  static constexpr int kHeldBytes = 16384;

  int write_stamp();
  int hold(const char* text);

  int announce_ = 1;
  int holding_ = 0;
  int held_length_ = 0;
  int held_full_ = 0;
  char held_[kHeldBytes] = {};
  vexa_signal_safe_logfile output_;
  vexa_string_buffer name_;
};
