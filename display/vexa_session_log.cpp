/*
 * Buffers display text in colour runs, formats each closed run into a pending string, and writes
 * that string with pwrite at a tracked file offset. start resets the state and, for HTML, sends
 * the page header through flush. tapped_codes closes the open run when the colour changes. flush
 * closes the open run, adds the footer in HTML mode and writes everything, but moves end_ only
 * past the bytes before the footer, so the next flush writes over it. A failed write closes the
 * file.
 */
#include "display/vexa_session_log.h"

#include <unistd.h>

#include <cerrno>

#include "display/vexa_log_html.h"

vexa_session_log::~vexa_session_log() { stop(); }

bool vexa_session_log::start(int fd, format form) {
  stop();
  fd_ = fd;
  form_ = form;
  end_ = 0;
  pending_.clear();
  run_.clear();
  if (form_ == format::plain) return true;
  std::string header;
  append_log_html_header(header);
  pending_ = header;
  // The header is written by flush, so its footer follows at once and end_ stops where that footer
  // begins.
  return flush();
}

void vexa_session_log::tapped_codes(int attr, int color_code) {
  if (attr == attr_ && color_code == color_code_) return;
  close_run();
  attr_ = attr;
  color_code_ = color_code;
}

void vexa_session_log::tapped_text(const char* text) {
  if (!running() || !text) return;
  for (const char* c = text; *c; ++c) {
    const unsigned char b = static_cast<unsigned char>(*c);
    if (b == '\r') continue;
    run_.push_back((b >= 32 && b <= 126) || b == '\n' || b == '\t' ? static_cast<char>(b) : '.');
  }
}

void vexa_session_log::close_run() {
  if (run_.empty()) return;
  if (form_ == format::html) {
    append_log_html_span(pending_, attr_, color_code_, run_);
  } else {
    pending_ += run_;
  }
  run_.clear();
}

bool vexa_session_log::flush() {
  if (!running()) return true;
  close_run();
  if (pending_.empty()) return true;
  const size_t added = pending_.size();
  if (form_ == format::html) pending_ += kLogHtmlFooter;
  const bool written = write_at_end(pending_);
  pending_.clear();
  if (!written) {
    close_file();
    return false;
  }
  // Example: a 40-byte header written with its footer leaves end_ at 40, the footer's first byte,
  // which the next flush overwrites.
  end_ += static_cast<off_t>(added);
  return true;
}

bool vexa_session_log::stop() {
  const bool flushed = flush();
  close_file();
  return flushed;
}

// pwrite at the known end: the closing tags written last time are overwritten.
bool vexa_session_log::write_at_end(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = pwrite(fd_, bytes.data() + done, bytes.size() - done, end_ + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

void vexa_session_log::close_file() {
  if (fd_ < 0) return;
  // errno is kept across close so that a caller of flush or start still sees why the write failed.
  const int saved = errno;
  close(fd_);
  errno = saved;
  fd_ = -1;
  pending_.clear();
  run_.clear();
}
