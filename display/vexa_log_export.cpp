/*
 * Saves a display's history through an atomic file. A writer walks the history's colour runs into
 * the temporary stream, either as HTML spans between a header and a footer or as bare text. The
 * file takes the chosen name only when every write and the commit succeed. log_export_report turns
 * the outcome into the message the display shows.
 */
#include "display/vexa_log_export.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/vexa_atomic_file.h"
#include "display/vexa_log_html.h"
#include "display/vexa_textctrl.h"

namespace {

// Writes to a file and remembers the first failure; after it nothing more is
// written, so a full disk does not cost a pass over the whole history.
class checked_output {
 public:
  explicit checked_output(FILE* file) : file_(file) {}
  void put(const char* bytes, size_t length) {
    // After a short write ok_ stays false, so every later put writes nothing. Empty pieces never
    // touch the stream.
    if (ok_ && length > 0) ok_ = fwrite(bytes, 1, length, file_) == length;
  }
  void put(const char* text) { put(text, strlen(text)); }
  bool ok() const { return ok_; }

 private:
  FILE* file_;
  bool ok_ = true;
};

bool write_html(const vexa_textctrl& history, FILE* file) {
  checked_output out(file);
  std::string piece;
  append_log_html_header(piece);
  out.put(piece.data(), piece.size());
  // piece is reused and cleared for each run. The callback returns out.ok() so that the walk can
  // stop after a failed write.
  history.for_each_run([&out, &piece](const vexa_textctrl::text_run& run) {
    piece.clear();
    append_log_html_span(piece, run.attr, run.color_code, run.text);
    out.put(piece.data(), piece.size());
    return out.ok();
  });
  // The footer also goes through put, so a failure anywhere, the footer included, leaves ok()
  // false.
  out.put(kLogHtmlFooter);
  return out.ok();
}

bool write_plain_text(const vexa_textctrl& history, FILE* file) {
  checked_output out(file);
  history.for_each_run([&out](const vexa_textctrl::text_run& run) {
    out.put(run.text.data(), run.text.size());
    return out.ok();
  });
  return out.ok();
}

vexa_log_export_result save(const vexa_textctrl& history, const char* path,
                            bool (*write)(const vexa_textctrl&, FILE*)) {
  vexa_atomic_file file(path);
  if (!file.stream()) return kLogNotOpened;
  // Unless committed, the temporary file goes with the object.
  if (!write(history, file.stream())) return kLogNotWritten;
  // A failed commit is reported as not written, the same as a failed write.
  return file.commit() ? kLogSaved : kLogNotWritten;
}

}  // namespace

vexa_log_export_result render_get_html_color(const vexa_textctrl& history, const char* path) {
  return save(history, path, write_html);
}

vexa_log_export_result render_plain_text(const vexa_textctrl& history, const char* path) {
  return save(history, path, write_plain_text);
}

std::string log_export_report(bool html, vexa_log_export_result result, const char* path) {
  switch (result) {
    case kLogSaved:
      return std::string(html ? "\n\nHTML log saved to file '" : "\n\nPlain text log saved to file '") + path + "'.\n\n";
    case kLogNotOpened:
      return std::string("\n\nError - unable to open file '") + path + "'.\nLogfile was not saved!\n\n";
    case kLogNotWritten:
      // kLogNotWritten breaks out to the unable-to-write message after the switch, which any other
      // value also gets.
      break;
  }
  return std::string("\n\nError - unable to write file '") + path + "'.\nLogfile was not saved!\n\n";
}
