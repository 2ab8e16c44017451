/*
 * Finds the pattern in a pane's kept text by arena position. set_pattern resets the state and lets
 * update() search all kept text; each later update() drops matches in cleared or dropped text,
 * searches again from the last finished line to the new end through search_from, and picks the
 * current match. Moves and the count find the current match's number by binary search in the
 * sorted deque.
 */
#include "display/vexa_scrollback_search.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>

#include "display/vexa_textctrl.h"

namespace {

struct lower_table {
  char map[256];
  lower_table() {
    // The map follows std::tolower in the locale in force when lowered() first runs; it is built
    // once.
    for (int c = 0; c < 256; ++c) map[c] = static_cast<char>(std::tolower(c));
  }
};

const lower_table& lowered() {
  static const lower_table table;
  return table;
}

}  // namespace

vexa_scrollback_search::vexa_scrollback_search(vexa_textctrl& pane) : pane_(pane) {}

void vexa_scrollback_search::set_pattern(const std::string& pattern) {
  // Example: "orc" matches "Orc" and "ORC", while "Orc" matches only itself.
  fold_case_ = std::none_of(pattern.begin(), pattern.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
  pattern_ = pattern;
  if (fold_case_) {
    for (char& c : pattern_) c = lowered().map[static_cast<unsigned char>(c)];
  }
  matches_.clear();
  const vexa_textctrl::text_extent kept = pane_.kept_text();
  clears_ = kept.clears;
  lines_done_ = kept.begin;
  // With both marks at the start of the kept text, the next update() searches all of it.
  searched_end_ = kept.begin;
  update();
  current_ = matches_.empty() ? 0 : matches_.back();
}

bool vexa_scrollback_search::update() {
  const vexa_textctrl::text_extent kept = pane_.kept_text();
  const size_t before = matches_.size();
  bool changed = false;
  if (kept.clears != clears_) {
    // Cleared: positions start again from 0.
    clears_ = kept.clears;
    changed = !matches_.empty();
    matches_.clear();
    lines_done_ = searched_end_ = kept.begin;
  }
  const uint64_t was_current = current_;
  // After a clear, or with no matches before, this is false and the newest match becomes current.
  const bool had_current = has_current();
  while (!matches_.empty() && matches_.front() < kept.begin) {
    matches_.pop_front();
    changed = true;
  }
  lines_done_ = std::max(lines_done_, kept.begin);
  if (kept.end != searched_end_ && !pattern_.empty()) {
    // The unfinished last line is searched again with what was added to it.
    while (!matches_.empty() && matches_.back() >= lines_done_) matches_.pop_back();
    // Example: with lines_done_ at 100 and the end moving from 130 to 150, a match at 105 is
    // dropped and the range from 100 to 150 is searched again, which finds it anew.
    search_from(lines_done_, kept.end);
  }
  searched_end_ = kept.end;
  changed = changed || matches_.size() != before;
  if (matches_.empty()) {
    current_ = 0;
  } else if (!had_current) {
    current_ = matches_.back();
  } else if (was_current < matches_.front()) {
    // The current match was dropped: the oldest kept one takes its place.
    current_ = matches_.front();
  }
  return changed;
}

// The pane hands over its stored pieces; the last length-1 characters of
// one are kept before the next, so that a match across the seam is found.
void vexa_scrollback_search::search_from(uint64_t from, uint64_t to) {
  const size_t length = pattern_.size();
  std::string window;
  uint64_t window_start = from;
  uint64_t next_allowed = from;  // matches do not overlap
  uint64_t after_line_feed = lines_done_;
  const std::boyer_moore_horspool_searcher searcher(pattern_.begin(), pattern_.end());
  pane_.for_each_text_span(from, to, [&](const char* span, size_t n) {
    // Keeps the last length-1 characters: for "abc", a window "xyab" becomes "ab" and window_start
    // grows by 2, so a "c" at the start of the next span completes a match.
    if (window.size() >= length) {
      const size_t keep = length - 1;
      window_start += window.size() - keep;
      window.erase(0, window.size() - keep);
    }
    const size_t at = window.size();
    window.resize(at + n);
    if (fold_case_) {
      const char* map = lowered().map;
      for (size_t i = 0; i < n; ++i) window[at + i] = map[static_cast<unsigned char>(span[i])];
    } else {
      std::memcpy(&window[at], span, n);
    }
    for (auto it = window.begin();;) {
      it = std::search(it, window.end(), searcher);
      if (it == window.end()) break;
      const uint64_t pos = window_start + static_cast<uint64_t>(it - window.begin());
      // A match starting in the kept tail can overlap one found in the previous span; next_allowed
      // refuses it, and the search moves on by one character.
      if (pos >= next_allowed) {
        matches_.push_back(pos);
        next_allowed = pos + length;
        it += static_cast<std::ptrdiff_t>(length);
      } else {
        ++it;
      }
    }
    for (size_t i = n; i > 0; --i) {
      if (span[i - 1] == '\n') {
        // The absolute position just past the span's last line feed; text after it is searched
        // again by the next update().
        after_line_feed = window_start + at + i;
        break;
      }
    }
  });
  lines_done_ = after_line_feed;
}

bool vexa_scrollback_search::older() {
  const size_t number = current_number();
  if (number <= 1) return false;
  // Numbers count from 1, so the match before number sits at index number - 2.
  current_ = matches_[number - 2];
  return true;
}

bool vexa_scrollback_search::newer() {
  const size_t number = current_number();
  if (number == 0 || number == matches_.size()) return false;
  current_ = matches_[number];
  return true;
}

size_t vexa_scrollback_search::current_number() const {
  if (matches_.empty()) return 0;
  return static_cast<size_t>(std::lower_bound(matches_.begin(), matches_.end(), current_) - matches_.begin()) + 1;
}

std::string vexa_scrollback_search::count_text() const {
  if (pattern_.empty()) return std::string();
  if (matches_.empty()) return "No matches";
  return std::to_string(current_number()) + " of " + std::to_string(matches_.size());
}
