#include "display/vexa_ansi_stream.h"

#include <cstring>

#include "core/vexa_log.h"
#include "display/vexa_ansi_palette.h"

namespace {

// Set while a line_completed hook runs, in any display: text the hook shows
// is not fed back into a partial line.
bool line_hook_running = false;

}  // namespace

vexa_ansi_stream::vexa_ansi_stream(vexa_text_surface& surface) : surface_(surface) { reset_colors(); }

void vexa_ansi_stream::display_text(const char* text) { display_text(text, static_cast<int>(strlen(text))); }

void vexa_ansi_stream::display_text(const char* text, int length) {
  surface_.append_text(text);
  // Last, so that what a line hook shows comes after the line.
  if (!line_hook_running && line_capture_) copy_to_partial_line(text, length);
}

void vexa_ansi_stream::copy_to_partial_line(const char* text, int length) {
  const char* end = text + length;
  while (text < end) {
    const char* line_feed = static_cast<const char*>(memchr(text, '\n', static_cast<size_t>(end - text)));
    const char* stop = line_feed ? line_feed : end;
    // The rest of an over-long line is dropped.
    const size_t room = kLineChars - partial_line_.size();
    const size_t take = static_cast<size_t>(stop - text) < room ? static_cast<size_t>(stop - text) : room;
    partial_line_.append(text, take);
    if (!line_feed) return;
    complete_line();
    text = line_feed + 1;
  }
}

void vexa_ansi_stream::complete_line() {
  line_hook_running = true;
  line_completed(partial_line_.c_str());
  line_hook_running = false;
  partial_line_.clear();
}

void vexa_ansi_stream::flush_partial_line() {
  if (!partial_line_.empty()) complete_line();
}

void vexa_ansi_stream::line_completed(const char*) {}

void vexa_ansi_stream::suspend_updates() {
  if (suspended_) {
    if (log_level > 1) log_printf("Error in vexa_ansi_display::suspend_updates(), updates already suspended.\n");
    return;
  }
  suspended_ = 1;
  surface_.freeze();
}

void vexa_ansi_stream::resume_updates() {
  if (!suspended_) {
    if (log_level > 1) log_printf("Error in vexa_ansi_display::resume_updates(), updates not suspended.\n");
    return;
  }
  suspended_ = 0;
  surface_.thaw();
}

void vexa_ansi_stream::clear_history() {
  surface_.clear();
  reset_colors();
}
