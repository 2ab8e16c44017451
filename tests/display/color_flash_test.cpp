/*
 * Exercises background colour flashes on a text control and the parsing of hex colours.
 * parse_colorflash takes a start colour followed by pairs of target colour and duration; each pair
 * is one step that fades toward its target over that many ticks. The fixture drives the timers by
 * hand through ticks(). When the last step ends, the background returns to the base colour rather
 * than the last target. GetColorFromHexString reads six hex digits and falls back to black with a
 * logged warning.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/vexa_tick_timer.h"
#include "display/vexa_hex_color.h"
#include "tests/automap/bitmap_probe.h"
#include "tests/display/textctrl_fixture.h"
#include "tests/support/log_capture.h"

namespace {

::testing::AssertionResult is_color(const vexa_color& got, int r, int g, int b) {
  // Compares the three channels only, and names the colour actually received on failure.
  if (got.red == r && got.green == g && got.blue == b) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << got.red << "," << got.green << "," << got.blue;
}

class ColorFlash : public ::testing::Test {
 protected:
  void TearDown() override { vexa_tick_timer::advance_all(60); }  // frees the control's timers
  // ticks(n) calls advance_all n times; the tests count each call as one tick of a flash.
  void ticks(int n) {
    for (int i = 0; i < n; ++i) vexa_tick_timer::advance_all(60);
  }
  // A 100 by 50 pane, so its right-hand column is x = 99.
  textctrl_under_test t{100, 50};
};

TEST_F(ColorFlash, FiveStepsRun205TicksAndEndOnTheBase) {
  // Twenty ticks into the 40-tick red-to-yellow step, green is 255 * 20 / 40 = 127.5, expected
  // truncated to 127. Each step is expected to take 41 ticks, so five steps end after 205: one
  // flash is still running at 204, none at 205, and the background is back on the black base.
  t.ctrl.parse_colorflash("ff0000 ffff00 40 00ff00 40 00ffff 40 0000ff 40 000000 40");
  EXPECT_TRUE(is_color(t.ctrl.current_background(), 255, 0, 0));
  ticks(20);  // halfway through the first step
  EXPECT_TRUE(is_color(t.ctrl.current_background(), 255, 127, 0));
  ticks(21);  // the first step's end
  EXPECT_TRUE(is_color(t.ctrl.current_background(), 255, 255, 0));
  ticks(204 - 41);
  EXPECT_EQ(t.ctrl.flash_count(), 1);
  ticks(1);
  EXPECT_EQ(t.ctrl.flash_count(), 0);
  EXPECT_TRUE(is_color(t.ctrl.current_background(), 0, 0, 0));
}

TEST_F(ColorFlash, FlashEndsOnTheBaseColourNotOnItsTarget) {
  // set_colors makes the base background 0,0,40. Durations of 3, 0 and negative values all end
  // within 12 ticks and leave that base, not the green target.
  t.ctrl.set_colors(vexa_color{255, 255, 255}, vexa_color{0, 0, 40});
  for (const char* flash : {"ff0000 00ff00 3", "ff0000 00ff00 0", "ff0000 00ff00 0 0000ff 0", "ff0000 00ff00 -4"}) {
    t.ctrl.parse_colorflash(flash);
    ticks(12);
    EXPECT_EQ(t.ctrl.flash_count(), 0) << flash;
    EXPECT_TRUE(is_color(t.ctrl.current_background(), 0, 0, 40)) << flash;
  }
}

TEST_F(ColorFlash, OverlappingFlashesTakeTheChannelWiseMaximum) {
  // Two flashes at once mix channel by channel: red 128 comes from the first, green 255 and blue
  // 16 from the second.
  t.ctrl.parse_colorflash("800000 800000 10");
  t.ctrl.parse_colorflash("00ff10 00ff10 10");
  ticks(1);
  EXPECT_TRUE(is_color(t.ctrl.current_background(), 128, 255, 16));
}

TEST_F(ColorFlash, HugeDurationsNeitherOverflowNorRunForever) {
  // 2147483647 is the largest int. One tick in, red has barely left 255 and nothing wraps, with
  // one step or with two.
  t.ctrl.parse_colorflash("ff0000 00ff00 2147483647");
  ticks(1);
  EXPECT_TRUE(is_color(t.ctrl.current_background(), 254, 0, 0));
  t.ctrl.parse_colorflash("ff0000 00ff00 2147483647 0000ff 2147483647");
  ticks(1);
  EXPECT_TRUE(is_color(t.ctrl.current_background(), 254, 0, 0));
}

TEST_F(ColorFlash, BadDurationsDropTheFlashOrItsRest) {
  log_capture log;
  // A bad first duration drops the whole flash with a warning.
  t.ctrl.parse_colorflash("ff0000 00ff00 soon");
  EXPECT_TRUE(log.contains("Warning in vexa_textctrl::parse_colorflash() - bad duration.\n"));
  EXPECT_EQ(t.ctrl.flash_count(), 0);
  EXPECT_TRUE(is_color(t.ctrl.current_background(), 0, 0, 0));

  // A bad later duration drops that step and everything after it, keeping the one-tick step before
  // it.
  t.ctrl.parse_colorflash("ff0000 00ff00 1 0000ff later 00ffff 1");
  EXPECT_TRUE(log.contains("Warning in vexa_textctrl::parse_colorflash() - bad subsequent duration.\n"));
  ticks(4);  // the one step left ends within its run
  EXPECT_EQ(t.ctrl.flash_count(), 0);
}

TEST_F(ColorFlash, EveryStepRepaintsTheWholePane) {
  t.ctrl.append_text("text");
  t.ctrl.render(t.bitmap);
  // A solid red flash must repaint the far right pixel too, and after the flash ends that pixel is
  // black again.
  t.ctrl.parse_colorflash("ff0000 ff0000 5");
  t.ctrl.render(t.bitmap);
  EXPECT_TRUE(same_pixel(t.bitmap.pixel(99, 0), opaque(vexa_color{255, 0, 0})));
  ticks(8);
  t.ctrl.render(t.bitmap);
  EXPECT_TRUE(same_pixel(t.bitmap.pixel(99, 0), opaque(vexa_color{0, 0, 0})));
}

TEST(HexColor, ParsesSixHexDigitsElseBlackWithAWarning) {
  struct hex_case {
    const char* text;
    vexa_color color;
    const char* warning;
  };
  // Case-insensitive digits still parse with trailing text after them. Null, empty and short input
  // warn that the string is too short, and any non-hex character among the six, a minus sign
  // included, warns that it is not hex.
  const hex_case cases[] = {
      {"ff8000", {255, 128, 0}, nullptr},
      {"FFa0B1 and more", {255, 160, 177}, nullptr},
      {"12345", {0, 0, 0}, "Warning in vexa_textctrl::GetColorFromHexString() - string too short.\n"},
      {"", {0, 0, 0}, "string too short"},
      {nullptr, {0, 0, 0}, "string too short"},
      {"12345g", {0, 0, 0}, "Warning in vexa_textctrl::GetColorFromHexString() - string doesn't appear to be hex.\n"},
      {"-12345", {0, 0, 0}, "doesn't appear to be hex"},
  };
  // Each case gets a fresh log_capture, so warnings never carry over and a clean parse must log
  // nothing.
  for (const hex_case& c : cases) {
    log_capture log;
    const vexa_color got = GetColorFromHexString(c.text);
    EXPECT_TRUE(is_color(got, c.color.red, c.color.green, c.color.blue)) << (c.text ? c.text : "null");
    if (c.warning) EXPECT_TRUE(log.contains(c.warning)) << log.text();
    else EXPECT_EQ(log.text(), "");
  }
}

}  // namespace
