/*
 * Works out the gauge pane's geometry from the client size, the bars shown and the font.
 * layout_gauges picks the column count and asks fit_text_format for the longest text format whose
 * bars stay wide enough. When none fits, it falls back to fixed spacing without texts, and
 * place_rows then sets every vertical position.
 */
#include "display/vexa_status_display_layout.h"

#include <algorithm>

#include "automap/vexa_bitmap.h"

namespace {

constexpr int kLeft = 10;
constexpr int kNoTextFormat = 3;
constexpr int kNarrowestBar = 15;

// Format 2 drops the maximum but keeps the short experience text.
const char* const kSamples[3][4] = {
    {" hp:0000/0000   ", " mana:0000/0000   ", " move:0000/0000   ", " exp: FULL "},
    {" hp:0000/0000 ", " mn:0000/0000 ", " mv:0000/0000 ", " xp: FULL"},
    {" hp:0000  ", " mn:0000  ", " mv:0000  ", " xp: FULL"},
};

void measure(const vexa_font* font, const char* text, int& width, int& height) {
  width = height = 0;
  if (font) vexa_bitmap::GetTextExtent(*font, text, width, height);
}

// Two rows put the enemy above the vitals: height 40 gives bars 10 high at y 5 and 25, while one
// row gives bars 20 high at y 10.
void place_rows(vexa_gauge_layout& g, int height, bool two_rows) {
  if (two_rows) {
    g.bar_height = height / 4;
    g.row2_bar_y = height / 8;
    g.row2_text_y = (height / 2 - g.text_height) / 2;
    g.row1_bar_y = height / 2 + height / 8;
    g.row1_text_y = height / 2 + (height / 2 - g.text_height) / 2;
  } else {
    g.bar_height = height / 2;
    g.row1_bar_y = g.row2_bar_y = height / 4;
    g.row1_text_y = g.row2_text_y = (height - g.text_height) / 2;
  }
}

// Tries formats 0-2; false when none leaves bars wide enough.
bool fit_text_format(vexa_gauge_layout& g, int width, int columns, const vexa_font* font) {
  for (int format = 0; format < kNoTextFormat; ++format) {
    int text_width[4] = {};
    int sum = 0;
    int height = 0;
    for (int i = 0; i < columns; ++i) {
      measure(font, kSamples[format][i], text_width[i], height);
      sum += text_width[i];
    }
    // After 20 pixels of margin, each bar must come out wider than a tenth of the width (four
    // columns) or a seventh of it (three): width 400, three columns and texts 200 wide give 60
    // against 57, so the format fits.
    const int bar_width = (width - sum - 20) / columns;
    const int narrowest = columns == 4 ? width / 10 : width / 7;
    if (narrowest >= bar_width) continue;
    g.text_format = format;
    g.bar_width = bar_width;
    measure(font, kSamples[format][0], text_width[0], g.text_height);
    g.mana_x = kLeft + bar_width + text_width[0];
    g.move_x = g.mana_x + bar_width + text_width[1];
    // With three columns experience takes movement's column.
    g.exp_x = columns == 4 ? g.move_x + bar_width + text_width[2] : g.move_x;
    return true;
  }
  return false;
}

}  // namespace

vexa_gauge_layout layout_gauges(int width, int height, const vexa_gauge_shown& shown, const vexa_font* font,
                                int previous_format) {
  vexa_gauge_layout g;
  g.hp_x = kLeft;
  if (shown.exp && !shown.hp && !shown.enemy) {
    g.text_format = previous_format;
    g.exp_x = kLeft;
    g.bar_width = width * 2 / 3;
    int unused = 0;
    measure(font, " exp:FULL ", unused, g.text_height);
  } else {
    // Four columns only when the vitals and experience show without the enemy.
    const int columns = !shown.enemy && shown.hp && shown.exp ? 4 : 3;
    if (!fit_text_format(g, width, columns, font)) {
      g.text_format = kNoTextFormat;
      // Without texts the bars sit 10 pixels apart and never narrow below 15.
      g.bar_width = std::max((width - 50) / columns, kNarrowestBar);
      int unused = 0;
      measure(font, kSamples[kNoTextFormat - 1][0], unused, g.text_height);
      g.mana_x = g.bar_width + 20;
      g.move_x = 2 * g.bar_width + 30;
      g.exp_x = columns == 4 ? 3 * g.bar_width + 40 : g.move_x;
    }
  }
  place_rows(g, height, shown.enemy && shown.hp);
  return g;
}
