/*
 * Connects a scrollback search to its pane. Each new pattern or move goes through the search
 * first, then the pane's highlights are redrawn and the current match is scrolled into view.
 */
#include "display/vexa_scrollback_find.h"

#include "display/vexa_textctrl.h"

vexa_scrollback_find::vexa_scrollback_find(vexa_textctrl& pane) : pane_(pane), search_(pane) {}

// The pane keeps no highlights, because the match list they are drawn from goes with search_.
vexa_scrollback_find::~vexa_scrollback_find() { pane_.set_highlights(nullptr, 0, 0); }

void vexa_scrollback_find::set_pattern(const std::string& pattern) {
  search_.set_pattern(pattern);
  show_current();
}

void vexa_scrollback_find::older() {
  search_.older();
  show_current();
}

void vexa_scrollback_find::newer() {
  search_.newer();
  show_current();
}

vexa_scrollback_find::key_result vexa_scrollback_find::key(const vexa_key_event& key) {
  switch (key.key) {
    case vexa_key::escape:
      close();
      return key_result::close;
    case vexa_key::enter:
    case vexa_key::keypad_enter:
    case vexa_key::f3:
      key.shift ? newer() : older();
      return key_result::handled;
    default:
      return key_result::not_handled;
  }
}

bool vexa_scrollback_find::text_changed() {
  if (!search_.update()) return false;
  // Highlights are redrawn only when the matches changed, and the view is not scrolled, so
  // incoming text does not move it.
  pane_.set_highlights(&search_.matches(), search_.length(), search_.current());
  return true;
}

void vexa_scrollback_find::close() {
  pane_.set_highlights(nullptr, 0, 0);
  // Unlocking lets the pane follow the newest text again.
  pane_.unlock_scrolling();
}

// Without a match the view stays where the player left it.
void vexa_scrollback_find::show_current() {
  pane_.set_highlights(&search_.matches(), search_.length(), search_.current());
  if (search_.has_current()) pane_.show_text_position(search_.current());
}
