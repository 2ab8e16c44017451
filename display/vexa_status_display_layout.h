// Where the gauge pane puts its bars and texts: the columns, the text format
// that fits the width, and one or two rows. A pure function of the size,
// the bars shown and the font, so that a test can check the arithmetic.
#pragma once

class vexa_font;

struct vexa_gauge_shown {
  bool hp = false;     // health, mana and movement
  bool enemy = false;
  bool exp = false;
};

struct vexa_gauge_layout {
  // 0 long texts, 1 short names, 2 no maximum, 3 no texts.
  int text_format = 0;
  int bar_width = 0;
  int bar_height = 0;
  int hp_x = 10;
  int mana_x = 0;
  int move_x = 0;
  int exp_x = 0;
  int row1_bar_y = 0;  // health, mana and movement
  int row2_bar_y = 0;  // enemy, and experience while the enemy is shown
  int row1_text_y = 0;
  int row2_text_y = 0;
  int text_height = 0;
};

// Lays out a client area of width x height. With only experience shown the
// text format stays previous_format. A null font measures every text 0 x 0.
vexa_gauge_layout layout_gauges(int width, int height, const vexa_gauge_shown& shown, const vexa_font* font,
                                int previous_format);
