// The find bar's work on one scrollback pane, free of the toolkit: the
// pattern as typed, the keys of the bar's text field, the matches drawn
// over the pane and the current one scrolled into view (the scroll lock
// holds it there while text comes). Closing forgets the highlights and
// shows the newest text again.
#pragma once

#include <string>

#include "display/vexa_key_event.h"
#include "display/vexa_scrollback_search.h"

class vexa_textctrl;

class vexa_scrollback_find {
 public:
  enum class key_result { not_handled, handled, close };

  // The pane outlives the find.
  explicit vexa_scrollback_find(vexa_textctrl& pane);
  ~vexa_scrollback_find();
  vexa_scrollback_find(const vexa_scrollback_find&) = delete;
  vexa_scrollback_find& operator=(const vexa_scrollback_find&) = delete;

  vexa_textctrl& pane() { return pane_; }
  void set_pattern(const std::string& pattern);
  void older();
  void newer();
  // Enter or F3: older; with Shift: newer; Escape: close.
  key_result key(const vexa_key_event& key);
  // Text came or went: true when the count may read differently.
  bool text_changed();
  // The highlights go and the pane follows the newest text again.
  void close();
  std::string count_text() const { return search_.count_text(); }
  const vexa_scrollback_search& search() const { return search_; }

 private:
  void show_current();

  vexa_textctrl& pane_;
  vexa_scrollback_search search_;
};
