/*
 * Two layers of log output. vexa_signal_safe_logfile writes text straight to a descriptor with
 * write(2), with no buffering. The vexa_logfile singleton adds the file name, time stamps, notices
 * when output moves, and a fixed buffer that holds text written before any log is open. When
 * nothing is open and it is not holding, vexa_logfile::write opens standard output. open stamps
 * the new output and then flushes any held text. The free functions at the end all route to the
 * single instance.
 */
#include "core/vexa_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>

#include "core/library_code_notify.h"
#include "core/vexa_clock.h"

// Read by logfile_open_keeping_previous: a failed rename is logged only while the level is above
// 0.
std::atomic<int> log_level{1};

namespace {

// recursion_depth counts nested writes on one thread. The write at depth 25 sends a single report,
// and deeper ones are refused.
constexpr int kRecursionLimit = 25;
constexpr size_t kLineBytes = 10240;

// Per thread, so that a log write on one thread never cuts off another's.
thread_local int recursion_depth = 0;
// While one null-name report is being sent, any other null open, nested or from another thread,
// returns 0 without reporting again.
std::atomic<bool> reporting_null_name{false};

// Loops over partial writes and retries calls interrupted by a signal (EINTR). Any other error
// returns 0, with part of the text possibly already written.
int write_all(int handle, const char* text, size_t length) {
  while (length > 0) {
    ssize_t written = ::write(handle, text, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      return 0;
    }
    text += written;
    length -= static_cast<size_t>(written);
  }
  return 1;
}

}  // namespace

vexa_signal_safe_logfile::~vexa_signal_safe_logfile() { close(); }

int vexa_signal_safe_logfile::open(const char* name) {
  if (!name) {
    if (!reporting_null_name.exchange(true)) {
      library_code_notify("Error in vexa_signal_safe_logfile::open(), NULL filename.", VEXA_NOTIFY_SANITY,
                          VEXA_MODULE_SIGSAFE_LOGFILE);
      reporting_null_name = false;
    }
    return 0;
  }
  close();
  // A new log starts empty: an old, longer log must not leave its tail behind.
  int handle = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (handle < 0) return 0;
  handle_ = handle;
  return 1;
}

int vexa_signal_safe_logfile::open_stdout() {
  close();
  // Fails when descriptor 1 is not open, rather than adopting a descriptor number that nothing
  // holds.
  if (fcntl(STDOUT_FILENO, F_GETFD) < 0) return 0;
  handle_ = STDOUT_FILENO;
  is_stdout_ = 1;
  return 1;
}

int vexa_signal_safe_logfile::close() {
  if (handle_ < 0) return 0;
  // Standard output is borrowed: closing it would hand descriptor 1 to the
  // next socket, which would then receive log text.
  if (!is_stdout_) ::close(handle_);
  handle_ = -1;
  is_stdout_ = 0;
  return 1;
}

int vexa_signal_safe_logfile::write(const char* text) {
  if (handle_ < 0) return 0;
  ++recursion_depth;
  // The test is for equality, so the report is sent once per deep descent, not at every deeper
  // level.
  if (recursion_depth == kRecursionLimit) {
    library_code_notify("Error in vexa_signal_safe_logfile::write(), recursion limiter triggered.",
                        VEXA_NOTIFY_SOFTFAIL, VEXA_MODULE_SIGSAFE_LOGFILE);
  }
  if (recursion_depth > kRecursionLimit) {
    --recursion_depth;
    return 0;
  }
  if (!text) text = "(null)";
  if (write_all(handle_, text, strlen(text))) {
    // A success clears the flag, so a later failure after recovery is reported again. The exchange
    // below lets only one thread report each run of failures.
    write_failure_reported_ = 0;
    --recursion_depth;
    return 1;
  }
  if (!write_failure_reported_.exchange(1)) {
    library_code_notify("Error in vexa_signal_safe_logfile::write(), write failed.", VEXA_NOTIFY_SOFTFAIL,
                        VEXA_MODULE_SIGSAFE_LOGFILE);
  }
  --recursion_depth;
  return 0;
}

vexa_logfile& vexa_logfile::instance() {
  // Never destroyed, so the log stays usable while other static objects are being destroyed.
  static vexa_logfile* the_log = new vexa_logfile;
  return *the_log;
}

int vexa_logfile::hold(const char* text) {
  static constexpr char kCut[] = "(warning - early log lines cut)\n";
  constexpr int kCutLength = static_cast<int>(sizeof kCut) - 1;
  if (held_full_) return 0;
  if (!text) text = "(null)";
  const int length = static_cast<int>(strlen(text));
  // The cut notice always fits, and the terminator after it.
  if (held_length_ + length > kHeldBytes - 1 - kCutLength) {
    memcpy(held_ + held_length_, kCut, kCutLength);
    held_length_ += kCutLength;
    held_full_ = 1;
    return 0;
  }
  memcpy(held_ + held_length_, text, static_cast<size_t>(length));
  held_length_ += length;
  return 1;
}

void vexa_logfile::stop_holding() {
  if (!holding_) return;
  holding_ = 0;
  // The terminator is added for write. If no log is open, that write falls back to standard output
  // because holding_ is already off.
  held_[held_length_] = 0;
  if (held_length_ > 0) write(held_);
  held_length_ = 0;
  held_full_ = 0;
}

void vexa_logfile::drop_held() {
  holding_ = 0;
  held_length_ = 0;
  held_full_ = 0;
}

int vexa_logfile::write(const char* text) {
  if (!output_.is_open()) {
    // While holding, nothing opens standard output; text goes to the buffer instead.
    if (holding_) return hold(text);
    if (!output_.open_stdout()) return 0;
    if (announce_) output_.write("(warning - auto open of stdout for logging)\n");
  }
  return output_.write(text);
}

int vexa_logfile::open(const char* name) {
  const int was_open = output_.is_open();
  const int was_stdout = output_.is_stdout();
  // Copied so the redirection notice can name the previous file after the new one is open.
  vexa_string_buffer old_name;
  old_name.append(name_.text());
  if (was_open) {
    if (announce_) {
      vexa_string_buffer line;
      line.append("(warning - opening new logfile '")
          .append(name ? name : "(null)")
          .append("', automatically closing this one)\n");
      output_.write(line.text());
    }
    output_.close();
  }
  // A null name sends the log to standard output.
  const int opened = name ? output_.open(name) : output_.open_stdout();
  if (!opened) return 0;
  if (was_open && announce_) {
    if (was_stdout) {
      output_.write("(warning - output redirected from previously opened stdout)\n");
    } else {
      vexa_string_buffer line;
      line.append("(warning - output redirected from previous logfile '").append(old_name.text()).append("')\n");
      output_.write(line.text());
    }
  }
  name_.clear();
  if (name) name_.append(name);
  // Held text is flushed after the opening stamp, so in the new log it follows "Opening logfile.".
  stamp("Opening logfile.");
  stop_holding();
  return opened;
}

int vexa_logfile::close() {
  // With nothing open there is nothing to close, and nothing to write to.
  if (!output_.is_open()) return 0;
  stamp("Closing logfile.");
  output_.close();
  name_.clear();
  return 1;
}

int vexa_logfile::write_stamp() {
  char stamp_text[32];
  // Local time as 14 digits (year, month, day, hour, minute, second), followed by ": ".
  const time_t now = static_cast<time_t>(clock_seconds());
  struct tm local {};
  localtime_r(&now, &local);
  snprintf(stamp_text, sizeof stamp_text, "%04d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
           local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  write(stamp_text);
  return write(": ");
}

int vexa_logfile::stamp(const char* text) {
  write_stamp();
  write(text);
  return write("\n");
}

int vexa_logfile::stamp_pair(const char* tag, const char* text) {
  write_stamp();
  write(tag);
  write(" ");
  write(text);
  return write("\n");
}

void log_printf(const char* format, ...) {
  char line[kLineBytes];
  va_list args;
  va_start(args, format);
  const int formatted = vsnprintf(line, sizeof line, format, args);
  va_end(args);
  // vsnprintf reports the untruncated length; the buffer holds at most 10239.
  if (formatted < 0) return;
  vexa_logfile::instance().write(line);
}

int logfile_open(const char* name) { return vexa_logfile::instance().open(name); }

int logfile_open_keeping_previous(const char* name, const char* previous_name) {
  // ENOENT counts as kept, since there was no previous log. errno is saved before logfile_open can
  // change it. Any warning is written into the newly opened log.
  const int kept = std::rename(name, previous_name) == 0 || errno == ENOENT;
  const int rename_error = errno;
  const int opened = logfile_open(name);
  if (!kept && log_level > 0) {
    log_printf("Warning in logfile_open_keeping_previous(), unable to keep the previous log as '%s': %s.\n",
               previous_name, strerror(rename_error));
  }
  return opened;
}
int logfile_close() { return vexa_logfile::instance().close(); }
const char* logfile_name() { return vexa_logfile::instance().name(); }
int logfile_is_open() { return vexa_logfile::instance().is_open(); }
int logfile_write(const char* text) { return vexa_logfile::instance().write(text); }
int logfile_stamp(const char* text) { return vexa_logfile::instance().stamp(text); }
int logfile_stamp_pair(const char* tag, const char* text) { return vexa_logfile::instance().stamp_pair(tag, text); }
void logfile_hold_until_open() { vexa_logfile::instance().hold_until_open(); }
void logfile_stop_holding() { vexa_logfile::instance().stop_holding(); }
void logfile_drop_held() { vexa_logfile::instance().drop_held(); }
