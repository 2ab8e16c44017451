// The session log of the main display as the player runs it: started from
// the File menu, by "//log" or at each login, into the data directory's
// "logs" folder unless the player chose another; flushed every tick; stopped
// by the player, at exit or by a write error (with one notice, the game goes
// on). What the player types while input is hidden never reaches it: the
// main display never shows it.
#pragma once

#include <cstdint>
#include <string>

#include "display/vexa_session_log.h"

// Where the log's notices go: the main display.
class session_log_notices {
 public:
  virtual ~session_log_notices() = default;
  virtual void session_log_notice(const std::string& text) = 0;
};

// "//log on" and the login's log are HTML: the colours stay, and the page
// is the one "Save Logfile" writes.
constexpr vexa_session_log::format kSessionLogDefaultFormat = vexa_session_log::format::html;

// The character's name (letters, digits, '-' and '_' kept, anything else
// '_'; "tolvik" without one) and the local date and time, with the format's
// extension: "Aldric-2026-12-14-165500.html".
std::string session_log_default_name(const char* character, int64_t now_seconds, vexa_session_log::format form);
// ".txt" is plain text and ".html" or ".htm" HTML; any other name otherwise.
vexa_session_log::format session_log_format_of(const std::string& name, vexa_session_log::format otherwise);

class session_log_control {
 public:
  session_log_control(session_log_notices& notices, std::string logs_directory);

  // The main display hands its text here.
  vexa_text_tap& tap() { return log_; }
  bool running() const { return log_.running(); }
  const std::string& path() const { return path_; }
  const std::string& logs_directory() const { return logs_directory_; }
  // Creates the logs folder when it is missing; false when it cannot be.
  bool make_logs_directory() const;

  // A running log stops first. A name in use gets a numbered suffix.
  void start(const std::string& directory, const std::string& name, vexa_session_log::format form);
  void stop();
  // Every tick.
  void flush();
  // "//log": argument is what follows the command word (null for nothing);
  // default_name is where "//log on" writes.
  void command(const char* argument, const std::string& default_name);
  // A character entered the game: with every_session, a log starts in the
  // logs folder unless one runs.
  void logged_in(bool every_session, const std::string& default_name);

 private:
  session_log_notices& notices_;
  std::string logs_directory_;
  std::string path_;
  vexa_session_log log_;
};
