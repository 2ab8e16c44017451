/*
 * Checks the palette tables through set_palette, active_palette and palette_color: a colour code
 * and an attribute pick an entry, an unknown palette number falls back to the default with a
 * logged error, and nearest_palette_color maps each normal and bold entry to its own colour. Each
 * test resets the palette to the default at its end, because the active palette is global.
 */
#include <gtest/gtest.h>

#include "display/vexa_ansi_palette.h"
#include "tests/support/log_capture.h"

namespace {

struct color_case {
  int palette;
  int attr;
  int color_code;
  int rgb;
};

// Attr 4 picks the bold entry and 8 the faint one, while 2 and 16 keep the normal entry. Code 0
// has entries of its own, such as white for bold in the default palette.
TEST(AnsiPalette, ColourCodesAndAttributesPickTheirEntries) {
  const color_case cases[] = {
      {kPaletteDefault, 0, '1', 0xaa0000},  {kPaletteDefault, 0, '2', 0x00aa00},
      {kPaletteDefault, 0, '3', 0xaa8800},  {kPaletteDefault, 0, '4', 0x0000cc},
      {kPaletteDefault, 0, '5', 0xaa00cc},  {kPaletteDefault, 0, '6', 0x0080aa},
      {kPaletteDefault, 0, '7', 0xa0a0a0},  {kPaletteDefault, 0, 0, 0xa0a0a0},
      {kPaletteDefault, 4, '1', 0xff5555},  {kPaletteDefault, 8, '3', 0x774000},
      {kPaletteDefault, 2, '6', 0x0080aa},  {kPaletteDefault, 16, '5', 0xaa00cc},
      {kPaletteDefault, 4, 0, 0xffffff},    {kPaletteBright, 0, '6', 0x00cccc},
      {kPaletteBright, 4, '4', 0x8080ff},   {kPaletteBright, 8, 0, 0x404040},
      {kPaletteZmud, 0, '2', 0x00b300},     {kPaletteZmud, 4, '7', 0xffffff},
      {kPaletteZmud, 0, 0, 0x808080},       {kPaletteGmud, 0, '7', 0xffffff},
      {kPaletteGmud, 4, '7', 0x808080},     {kPaletteGmud, 4, 0, 0x808080},
      {kPaletteGmud, 8, '5', 0x400040},
  };
  for (const color_case& c : cases) {
    set_palette(c.palette);
    EXPECT_EQ(palette_color(*active_palette(), c.attr, c.color_code), c.rgb)
        << c.palette << " " << c.attr << " " << c.color_code;
  }
  set_palette(kPaletteDefault);
}

TEST(AnsiPalette, DefaultPaletteStaysWhateverIsActiveAndAnUnknownOneFallsBackToIt) {
  set_palette(kPaletteBright);
  EXPECT_EQ(palette_color(*default_palette(), 0, '1'), 0xaa0000);
  EXPECT_NE(active_palette(), default_palette());
  log_capture log(2);
  set_palette(7);
  EXPECT_EQ(active_palette(), default_palette());
  EXPECT_TRUE(log.contains("Error in set_palette() - unknown palette 7.\n"));
}

TEST(AnsiPalette, EveryNormalAndBoldEntryIsItsOwnNearestColour) {
  // Covers each palette number from kPaletteDefault to kPaletteBright. The chosen attr or code may
  // differ from the original as long as its colour is the same.
  for (int palette = kPaletteDefault; palette <= kPaletteBright; ++palette) {
    set_palette(palette);
    for (int code = '1'; code <= '7'; ++code) {
      for (const int attr : {0, 4}) {
        const int rgb = palette_color(*active_palette(), attr, code);
        const vexa_palette_choice choice = nearest_palette_color(*active_palette(), rgb);
        EXPECT_EQ(palette_color(*active_palette(), choice.attr, choice.color_code), rgb) << palette << " " << code;
      }
    }
  }
  set_palette(kPaletteDefault);
}

}  // namespace
