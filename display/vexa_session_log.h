// A log of a display kept while the game goes on: what the display is given
// is appended, as it arrives, to a file as plain text or as the HTML page the
// log export writes. Text waits in memory until flush() (the main window
// flushes every tick). The HTML file is a whole page after every flush: each
// flush writes its new spans over the old closing tags and the closing tags
// again, in one write, so a crash leaves a page that ends properly.
#pragma once

#include <sys/types.h>

#include <string>

#include "display/vexa_text_tap.h"

class vexa_session_log : public vexa_text_tap {
 public:
  enum class format { plain, html };

  vexa_session_log() = default;
  // Flushes and closes a running log.
  ~vexa_session_log() override;
  vexa_session_log(const vexa_session_log&) = delete;
  vexa_session_log& operator=(const vexa_session_log&) = delete;

  // Takes an empty file open for writing, stopping a running log first; the
  // HTML page's opening and closing are written at once. False (and the file
  // closed) when that first write failed; errno says why.
  bool start(int fd, format form);
  bool running() const { return fd_ >= 0; }

  // Seen while stopped too: a log started later begins in the current colour.
  void tapped_codes(int attr, int color_code) override;
  // Carriage returns are dropped; other control bytes but line feed and tab,
  // and bytes beyond ASCII, are kept as '.', as the display stores them.
  void tapped_text(const char* text) override;

  // Writes what came since the last flush. False on a write error, after
  // which the log is closed (errno says why); true when nothing failed or
  // no log runs.
  bool flush();
  // Flushes and closes; the result is flush()'s.
  bool stop();

 private:
  void close_run();
  bool write_at_end(const std::string& bytes);
  void close_file();

  int fd_ = -1;
  format form_ = format::html;
  off_t end_ = 0;  // where the next text goes: the closing tags begin there
  std::string pending_;  // formatted, not yet written
  std::string run_;      // the colour run still open
  int attr_ = 0;
  int color_code_ = 0;
};
