// The group display: the members of the player's group as the server's
// "group" tag lists them, one line each, with health, mana and movement. The
// model keeps the list, the row heights from the UI font and where each
// member's row lies; it knows nothing of the toolkit. A full entry gets a
// tall row, a compact entry (".name." or, in the second section, "-name-") a
// short one.
#pragma once

#include <string>
#include <vector>

#include "display/vexa_group_display_view.h"

class vexa_font;

struct vexa_group_member {
  enum kind_t { full = 0, compact = 1, compact_second = 2 };

  int hp = 0, hp_max = 0, mana = 0, mana_max = 0, move = 0, move_max = 0;
  int kind = full;
  std::string name;

  bool operator==(const vexa_group_member& o) const {
    return hp == o.hp && hp_max == o.hp_max && mana == o.mana && mana_max == o.mana_max && move == o.move &&
           move_max == o.move_max && kind == o.kind && name == o.name;
  }
};

// Where one member is drawn, and the separator line above the first member
// of the second section when another member came before it.
struct vexa_group_row {
  int top;
  int height;
  int separator_y;  // -1: none
};

class vexa_group_display {
 public:
  // A bigger tag ends the list here rather than make a pane taller than any
  // screen.
  static constexpr int kMaxMembers = 64;
  static constexpr int kMaxNameLength = 5999;

  // The view outlives the model.
  explicit vexa_group_display(vexa_group_display_view& view);

  // One member from the line text starts; its fields end at that line's end.
  // 0 for an empty, missing or malformed line (logged).
  static int parse_update_line(const char* text, vexa_group_member& member);

  // The whole list from the tag text. 1 when the wanted height changed. A
  // malformed first line leaves no members (the pane hides) and keeps the
  // height; a later one ends the list there.
  int update(const char* text);
  void clear();
  // Row heights from the height h of "Abcdefg": full rows 2h - 6, compact
  // rows h - 2, at least 1. The font outlives its use here.
  void set_font(const vexa_font& font);
  // 1 in the side panel, 2 over the main text (bars fill from the right).
  void set_placement(int placement);

  const std::vector<vexa_group_member>& members() const { return members_; }
  const std::vector<vexa_group_row>& rows() const { return rows_; }
  const vexa_font* font() const { return font_; }
  int placement() const { return placement_; }
  int tall_row() const { return tall_row_; }
  int short_row() const { return short_row_; }
  int text_height() const { return text_height_; }
  int preferred_height() const { return preferred_height_; }

  // The member whose row holds y, or -1.
  int member_at(int y) const;
  // "Status for group member '<name>'." over a member, else empty.
  std::string tooltip_at(int y) const;

 private:
  void lay_out_rows();
  int height_for_members() const;
  void set_members(std::vector<vexa_group_member>& members);

  vexa_group_display_view& view_;
  const vexa_font* font_ = nullptr;
  std::vector<vexa_group_member> members_;
  std::vector<vexa_group_member> parsed_;  // reused by every update
  std::vector<vexa_group_row> rows_;
  int placement_ = 1;
  int text_height_ = 0;
  int tall_row_ = 1;
  int short_row_ = 1;
  int preferred_height_ = 1;
};

// The pane's new top after its height changed: in layout 2 ("Left Bottom")
// it grows upwards and keeps its bottom edge, elsewhere it keeps its top.
int vexa_group_display_top_after_resize(int top, int old_height, int new_height, int current_layout);
