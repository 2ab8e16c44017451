/*
 * Runs the player's session log. It names the files, picks their format from the extension, and
 * starts, stops and flushes a vexa_session_log, reporting each outcome through
 * session_log_notices. path_ holds the log's path for notices, while the running state belongs to
 * the log itself.
 */
#include "app/session_log_control.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "core/vexa_new_file.h"
#include "core/vexa_plain_file_name.h"
#include "core/vexa_word_helpers.h"

namespace {

using format = vexa_session_log::format;

// The comparison lowers only the text, so end must be lower case: "LOG.HTML" matches ".html".
bool ends_with(const std::string& text, const char* end) {
  const size_t length = std::strlen(end);
  if (text.size() < length) return false;
  for (size_t i = 0; i < length; ++i) {
    if (std::tolower(static_cast<unsigned char>(text[text.size() - length + i])) != end[i]) return false;
  }
  return true;
}

}  // namespace

std::string session_log_default_name(const char* character, int64_t now_seconds, format form) {
  // The name comes from the server: it must not reach outside the folder.
  std::string name;
  for (const char* c = character ? character : ""; *c; ++c) {
    const unsigned char b = static_cast<unsigned char>(*c);
    // Each byte outside the kept set becomes one '_', so "ab c/d" gives "ab_c_d".
    name.push_back(std::isalnum(b) || b == '-' || b == '_' ? static_cast<char>(b) : '_');
  }
  if (name.empty()) name = "tolvik";
  const time_t now = static_cast<time_t>(now_seconds);
  struct tm local {};
  char stamp[32] = "";
  // If the local time cannot be had, the stamp stays empty and the name becomes "ab_c_d-.html".
  if (localtime_r(&now, &local)) strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  return name + "-" + stamp + (form == format::html ? ".html" : ".txt");
}

format session_log_format_of(const std::string& name, format otherwise) {
  if (ends_with(name, ".txt")) return format::plain;
  if (ends_with(name, ".html") || ends_with(name, ".htm")) return format::html;
  return otherwise;
}

session_log_control::session_log_control(session_log_notices& notices, std::string logs_directory)
    : notices_(notices), logs_directory_(std::move(logs_directory)) {}

bool session_log_control::make_logs_directory() const {
  // Creates the folder with owner-only permissions. An entry that already exists also counts as
  // success.
  return mkdir(logs_directory_.c_str(), 0700) == 0 || errno == EEXIST;
}

void session_log_control::start(const std::string& directory, const std::string& name, format form) {
  if (running()) stop();
  // Only the logs folder is created here, so a directory the player chose must already exist.
  if (directory == logs_directory_) make_logs_directory();
  std::string path;
  const int fd = vexa_create_new_file(directory, name, path);
  if (fd < 0 || !log_.start(fd, form)) {
    // errno is read straight after the failure, before any other call can change it.
    const std::string why = std::strerror(errno);
    notices_.session_log_notice("Unable to start a session log in '" + directory + "': " + why + ".");
    return;
  }
  // path_ changes only on success, so a failed start leaves the previous value in place.
  path_ = path;
  notices_.session_log_notice("Session log started: '" + path_ + "'.");
}

void session_log_control::stop() {
  if (!running()) {
    notices_.session_log_notice("No session log is running.");
    return;
  }
  if (!log_.stop()) {
    notices_.session_log_notice("Session log stopped: unable to write '" + path_ + "': " + std::strerror(errno) + ".");
    return;
  }
  notices_.session_log_notice("Session log stopped: '" + path_ + "'.");
}

void session_log_control::flush() {
  // Returns quietly when the write succeeds.
  if (log_.flush()) return;
  // The log is closed now: this notice is the only one it gives.
  notices_.session_log_notice("Session log stopped: unable to write '" + path_ + "': " + std::strerror(errno) + ".");
}

// "on" and "off" are tested before plain file names, so neither can name a log. A file name
// restarts a running log through start, while "on" leaves the running log as it is.
void session_log_control::command(const char* argument, const std::string& default_name) {
  if (!argument || !*argument) {
    notices_.session_log_notice(running() ? "Session log: '" + path_ + "'.  \"//log off\" stops it."
                                          : "No session log is running; \"//log on\" writes one to '" +
                                                logs_directory_ + "/" + default_name + "'.");
  } else if (word_equals(argument, "on")) {
    if (running()) {
      notices_.session_log_notice("Session log already running: '" + path_ + "'.");
    } else {
      start(logs_directory_, default_name, kSessionLogDefaultFormat);
    }
  } else if (word_equals(argument, "off")) {
    stop();
  } else if (vexa_plain_file_name(argument)) {
    start(logs_directory_, argument, session_log_format_of(argument, kSessionLogDefaultFormat));
  } else {
    notices_.session_log_notice("A session log takes a plain file name; it is written in '" + logs_directory_ + "'.");
  }
}

void session_log_control::logged_in(bool every_session, const std::string& default_name) {
  // A log that is already running, such as one the player started before logging in, is kept.
  if (every_session && !running()) start(logs_directory_, default_name, kSessionLogDefaultFormat);
}
