// Find in a scrollback pane: every place the pattern occurs in the kept
// text, as arena positions, oldest first. Case counts only when the
// pattern holds an upper-case letter. A match lies within one line (the
// pattern holds no line feed) but may cross colour runs and wrapped rows.
// New text is searched as it comes; matches in lines dropped by the line
// limit go. One match is current: numbered 1 (oldest) to N (newest), it
// stays the same match while text comes and goes, and older() and newer()
// stop at the ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

class vexa_textctrl;

class vexa_scrollback_search {
 public:
  // The pane outlives the search.
  explicit vexa_scrollback_search(vexa_textctrl& pane);

  // Searches all kept text again; the newest match becomes current. An
  // empty pattern matches nothing.
  void set_pattern(const std::string& pattern);
  // Takes in text appended since the last search and forgets matches in
  // dropped text; true when the matches changed.
  bool update();
  // Toward match 1 / toward match N; false at the end (nothing moves).
  bool older();
  bool newer();

  const std::deque<uint64_t>& matches() const { return matches_; }
  size_t length() const { return pattern_.size(); }
  bool has_current() const { return !matches_.empty(); }
  uint64_t current() const { return current_; }
  // 1 to N, 0 without matches.
  size_t current_number() const;
  // "3 of 17", "No matches", or "" for an empty pattern.
  std::string count_text() const;

 private:
  void search_from(uint64_t from, uint64_t to);

  vexa_textctrl& pane_;
  std::string pattern_;  // lower case when case does not count
  bool fold_case_ = true;
  std::deque<uint64_t> matches_;
  uint64_t current_ = 0;
  uint64_t lines_done_ = 0;  // text before this ends in a line feed: searched for good
  uint64_t searched_end_ = 0;
  uint64_t clears_ = 0;
};
