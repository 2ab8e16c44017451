// The gauge pane with the fake font, a recording window and host, and pixel
// probes for its bars and texts.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "automap/vexa_bitmap.h"
#include "display/vexa_status_display.h"
#include "tests/support/fake_glyph_source.h"
#include "tests/support/recording_status_display_view.h"

inline int text_width(const char* text) {
  int w = 0, h = 0;
  vexa_bitmap::GetTextExtent(fake_font(), text, w, h);
  return w;
}

inline bool same_color(const vexa_pixel& p, const vexa_color& c) {
  return p.red == c.red && p.green == c.green && p.blue == c.blue;
}

inline std::string rgb(const vexa_pixel& p) {
  return std::to_string(p.red) + "," + std::to_string(p.green) + "," + std::to_string(p.blue);
}

struct gauges_under_test {
  recording_status_display_view view;
  recording_status_display_host host;
  vexa_status_display pane{view, host};
  vexa_bitmap bitmap;

  gauges_under_test(int width, int height, int enemy, int exp, int hp) : bitmap(width, height) {
    pane.set_font(fake_font());
    pane.on_resize(width, height);
    pane.set_show_flags(enemy, exp, hp);
  }

  const vexa_bitmap& render() {
    pane.render(bitmap);
    return bitmap;
  }

  // The filled run of a bar from its left end along an inner row.
  int filled_length(int bar_x, int bar_y, const vexa_color& fill) const {
    int n = 0;
    while (n < pane.layout().bar_width && same_color(bitmap.pixel(bar_x + n, bar_y + 1), fill)) ++n;
    return n;
  }

  // Whether the pixels where text would be drawn at (x, y) are exactly that
  // text in white on black.
  ::testing::AssertionResult shows_text(const char* text, int x, int y) const {
    int w = 0, h = 0;
    vexa_bitmap::GetTextExtent(fake_font(), text, w, h);
    vexa_bitmap expected(w, h);
    expected.DrawTextTransparent(fake_font(), text, 0, 0, vexa_color{255, 255, 255});
    for (int dy = 0; dy < h; ++dy) {
      for (int dx = 0; dx < w; ++dx) {
        const vexa_pixel got = bitmap.pixel(x + dx, y + dy);
        const vexa_pixel want = expected.pixel(dx, dy);
        if (got.red != want.red || got.green != want.green || got.blue != want.blue) {
          return ::testing::AssertionFailure() << "'" << text << "' differs at (" << x + dx << "," << y + dy
                                               << "): " << rgb(got) << " instead of " << rgb(want);
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  // Where the texts start: just right of each bar.
  int after(int bar_x) const { return bar_x + pane.layout().bar_width + 1; }
};
