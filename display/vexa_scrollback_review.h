// The review cursor of a player who listens rather than looks: it moves over
// the lines of a scrollback pane one whole line at a time (a wrapped line is
// one), past lines that hold nothing worth reading, and the pane scrolls so
// that the line read is its bottom line (or on its first page), locked as
// the scroll keys lock it.
// At rest the cursor is on the newest line; reaching it again lets the pane
// follow the newest text. The pane keeps the place: scrolling it by other
// means moves the cursor there too.
#pragma once

#include <functional>
#include <string>

class vexa_textctrl;

class vexa_scrollback_review {
 public:
  using worth_reading = std::function<bool(const std::string& line)>;

  struct reading {
    std::string text;      // empty: the pane holds no line worth reading
    bool at_edge = false;  // no such line that way: the cursor stayed put
  };

  // The pane outlives the review.
  vexa_scrollback_review(vexa_textctrl& pane, worth_reading worth);

  reading previous();
  reading next();
  reading newest();

  // The newest line of a pane worth reading, or "".
  static std::string newest_line(vexa_textctrl& pane, const worth_reading& worth);

 private:
  int current_end();
  void hold(int end_row);
  void newest_line_reached();

  vexa_textctrl& pane_;
  worth_reading worth_;
  int cursor_end_ = -1;  // the last row of the line the review left the pane on
  int held_pos_ = -1;    // the pane's position then
};
