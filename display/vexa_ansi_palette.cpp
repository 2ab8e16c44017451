/*
 * Holds the four fixed palettes and a file-scope pointer to the active one, which starts at the
 * default palette and changes only through set_palette. palette_color indexes a palette's flat
 * 24-entry table by row (from the colour code) and column (from the attribute).
 * nearest_palette_color searches the normal and bold entries for the one closest to a given
 * colour.
 */
#include "display/vexa_ansi_palette.h"

#include <climits>
#include <initializer_list>

#include "core/vexa_log.h"

namespace {

// Row indices in the table, plus column indices: dim 0, normal 1, bold 2.
constexpr int kRowWhite = 0;
constexpr int kRowDefault = 7;
constexpr int kDim = 0;
constexpr int kNormal = 1;
constexpr int kBold = 2;

// By palette number: default, ZMud-style, GMud-style, bright.
const vexa_ansi_palette kPalettes[] = {
    {{0x606060, 0xa0a0a0, 0xffffff, 0x550000, 0xaa0000, 0xff5555, 0x774000, 0xaa8800,
      0xffff55, 0x005500, 0x00aa00, 0x55ff55, 0x008060, 0x0080aa, 0x40ffff, 0x000088,
      0x0000cc, 0x5050ff, 0x550088, 0xaa00cc, 0xff40ff, 0x606060, 0xa0a0a0, 0xffffff}},
    {{0x404040, 0x808080, 0xffffff, 0x400000, 0x800000, 0xff0000, 0x404000, 0x808000,
      0xffff00, 0x008000, 0x00b300, 0x00ff00, 0x004040, 0x008080, 0x00ffff, 0x000040,
      0x000080, 0x0000ff, 0x400040, 0x800080, 0xff00ff, 0x404040, 0x808080, 0xffffff}},
    {{0x404040, 0xffffff, 0x808080, 0x400000, 0x800000, 0xff0000, 0x404000, 0x808000,
      0xffff00, 0x008000, 0x00b300, 0x00ff00, 0x004040, 0x008080, 0x00ffff, 0x000040,
      0x000080, 0x0000ff, 0x400040, 0x800080, 0xff00ff, 0x404040, 0xffffff, 0x808080}},
    {{0x404040, 0xcccccc, 0xffffff, 0x800000, 0xcc0000, 0xff8080, 0x808000, 0xcccc00,
      0xffff80, 0x008000, 0x00cc00, 0x80ff80, 0x008080, 0x00cccc, 0x80ffff, 0x000080,
      0x0000cc, 0x8080ff, 0x800080, 0xcc00cc, 0xff80ff, 0x404040, 0xcccccc, 0xffffff}},
};
// The palette count, 4, bounds set_palette.
constexpr int kPaletteCount = sizeof(kPalettes) / sizeof(kPalettes[0]);

// Table row of each colour code '1'..'7'.
constexpr int kRowOfCode[] = {1, 3, 2, 5, 6, 4, kRowWhite};

const vexa_ansi_palette* active = &kPalettes[kPaletteDefault];

int row_of(int color_code) {
  // Code 0, or any value outside '1'..'7', takes row 7, entries 21..23.
  if (color_code < kAnsiFirstColor || color_code > kAnsiLastColor) return kRowDefault;
  return kRowOfCode[color_code - kAnsiFirstColor];
}

// Squared distance weighted by the mean red ("redmean"): cheap, and closer
// to what the eye sees than plain RGB distance.
int color_distance(int a, int b) {
  // Example: 0xff0000 against 0x000000 gives red_mean 127 and dr 255, so (639 × 65025) >> 8 =
  // 162308 with no green or blue term.
  const int red_mean = (((a >> 16) & 0xff) + ((b >> 16) & 0xff)) / 2;
  const int dr = ((a >> 16) & 0xff) - ((b >> 16) & 0xff);
  const int dg = ((a >> 8) & 0xff) - ((b >> 8) & 0xff);
  const int db = (a & 0xff) - (b & 0xff);
  return (((512 + red_mean) * dr * dr) >> 8) + 4 * dg * dg + (((767 - red_mean) * db * db) >> 8);
}

}  // namespace

void set_palette(int n) {
  // An out-of-range number is logged when log_level is above 1 and replaced by the default
  // palette.
  if (n < 0 || n >= kPaletteCount) {
    if (log_level > 1) log_printf("Error in set_palette() - unknown palette %d.\n", n);
    n = kPaletteDefault;
  }
  active = &kPalettes[n];
}

const vexa_ansi_palette* default_palette() { return &kPalettes[kPaletteDefault]; }

const vexa_ansi_palette* active_palette() { return active; }

// The pointer's offset into kPalettes is the palette number, 0..3.
int active_palette_id() { return static_cast<int>(active - kPalettes); }

int palette_color(const vexa_ansi_palette& palette, int attr, int color_code) {
  // Bold wins when both bold and dim are set; reverse, blink and normal all use the normal column.
  const int column = (attr & kAnsiAttrBold) ? kBold : (attr & kAnsiAttrDim) ? kDim : kNormal;
  // Example: bold green ('2') takes row kRowOfCode[1] = 3, column 2, so entry 11.
  return palette.colors[row_of(color_code) * 3 + column];
}

vexa_palette_choice nearest_palette_color(const vexa_ansi_palette& palette, int rgb) {
  vexa_palette_choice best = {kAnsiLastColor, kAnsiAttrNormal};
  int best_distance = INT_MAX;
  // This loop weighs 7 codes × 2 attributes = 14 candidates, and dim entries are never chosen.
  // Because the comparison is strict, a tie keeps the earlier candidate: the lower code, and
  // normal before bold.
  for (int code = kAnsiFirstColor; code <= kAnsiLastColor; ++code) {
    for (const int attr : {kAnsiAttrNormal, kAnsiAttrBold}) {
      const int distance = color_distance(rgb, palette_color(palette, attr, code));
      if (distance < best_distance) {
        best_distance = distance;
        best = {code, attr};
      }
    }
  }
  return best;
}
