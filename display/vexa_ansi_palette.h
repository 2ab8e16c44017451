// The four colour palettes of game text and the one that is active. Colours
// are 0xRRGGBB ints.
#pragma once

#include "automap/vexa_color.h"

// Text attributes: one at a time, an attribute replaces the previous one.
constexpr int kAnsiAttrNormal = 0;
constexpr int kAnsiAttrBlink = 2;  // shown as normal
constexpr int kAnsiAttrBold = 4;
constexpr int kAnsiAttrDim = 8;
constexpr int kAnsiAttrReverse = 16;

// Colour codes are 0 (default) or the characters '1'..'7': red, green,
// yellow, blue, purple, cyan, white.
constexpr int kAnsiDefaultColor = 0;
constexpr int kAnsiFirstColor = '1';
constexpr int kAnsiLastColor = '7';

enum vexa_palette_id : int { kPaletteDefault = 0, kPaletteZmud = 1, kPaletteGmud = 2, kPaletteBright = 3 };

struct vexa_ansi_palette {
  // Rows white, red, yellow, green, cyan, blue, purple, default; each row
  // dim, normal, bold.
  int colors[24];
};

// Selects the active palette; an unknown number selects the default one.
void set_palette(int n);
const vexa_ansi_palette* default_palette();
const vexa_ansi_palette* active_palette();
// The vexa_palette_id of the active palette.
int active_palette_id();

// The colour of text with that attribute and colour code: bold entry for
// bold, dim entry for dim, else the normal one. A code outside 0 and
// '1'..'7' gives the default row.
int palette_color(const vexa_ansi_palette& palette, int attr, int color_code);

// The colour code and attribute (normal or bold) whose colour in the palette
// is nearest to rgb.
struct vexa_palette_choice {
  int color_code;
  int attr;
};
vexa_palette_choice nearest_palette_color(const vexa_ansi_palette& palette, int rgb);

inline vexa_color color_from_rgb(int rgb) { return {(rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff}; }

// The pane background behind text with that attribute: reverse tints the
// whole pane grey.
inline vexa_color ansi_background(int attr) {
  return attr == kAnsiAttrReverse ? vexa_color{64, 64, 64} : vexa_color{0, 0, 0};
}
