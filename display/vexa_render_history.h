// Everything a text display has shown, as colour runs: log export walks it,
// and a display rebuilds its pane from it after a suspension.
#pragma once

#include <string>
#include <vector>

#include "automap/vexa_color.h"

// One run of text in one colour; the list is walked from the first entry
// through next.
struct vexa_render_list {
  vexa_render_list* next;
  char* text;  // NUL-terminated, stored with the entry
  vexa_color color;
  unsigned char attr;
  unsigned char color_code;
};

// The colour of a run of text.
struct vexa_ansi_run {
  int attr;
  int color_code;
  int rgb;  // 0xRRGGBB
};

class vexa_render_history {
 public:
  static constexpr int kRunChars = 5999;  // the most text one entry holds

  vexa_render_history() = default;
  vexa_render_history(const vexa_render_history&) = delete;
  vexa_render_history& operator=(const vexa_render_history&) = delete;
  ~vexa_render_history() { clear(); }

  // The colour of text added from now on.
  void set_current_run(const vexa_ansi_run& run);
  const vexa_ansi_run& current_run() const { return current_; }
  // Both the current and the pending run become attribute 0, colour 0, black.
  void reset_runs();

  // Text waits in the pending run until the colour changes; a run longer
  // than kRunChars goes on in a further entry of the same colour.
  void add_text(const char* text, int length);
  // Closes the pending run into an entry (logs when there is none).
  void flush();
  void flush_pending() {
    if (!pending_.empty()) flush();
  }

  // Deletes every entry; the pending run stays.
  void clear();

  const vexa_render_list* first() const { return head_; }
  const vexa_render_list* last() const { return tail_; }
  int entry_count() const { return entry_count_; }
  const std::string& pending_text() const { return pending_; }

 private:
  void append_entry();
  void* take_space(size_t bytes);

  // Entries and their text are laid end to end in blocks of a pool: the
  // history holds millions of short runs and is only ever freed whole, and a
  // cleared history's blocks serve the next text.
  std::vector<void*> blocks_;
  char* block_free_ = nullptr;
  size_t block_left_ = 0;

  vexa_render_list* head_ = nullptr;
  vexa_render_list* tail_ = nullptr;
  int entry_count_ = 0;
  std::string pending_;
  vexa_ansi_run pending_run_ = {0, 0, 0};
  vexa_ansi_run current_ = {0, 0, 0};
};
