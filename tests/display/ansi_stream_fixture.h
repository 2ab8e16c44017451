// A decoder writing into a recording surface, fed from strings.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <vector>

#include "display/vexa_ansi_display.h"
#include "display/vexa_ansi_palette.h"
#include "display/vexa_ansi_stream.h"
#include "tests/support/fake_glyph_source.h"
#include "tests/support/null_textctrl_view.h"
#include "tests/support/recording_surface.h"

// What a fresh display shows after green ("ESC[32m"), then sequence, then "x".
struct decoded_after_green {
  std::string shown;
  std::string color;
  std::string background;
  int attr;
};
// Each call builds a fresh surface and stream, so no state carries over between cases, and the
// leading green shows when a sequence changes nothing.
inline decoded_after_green decode_after_green(const char* sequence) {
  recording_surface surface;
  vexa_ansi_stream stream(surface);
  const std::string text = std::string("\x1b[32m") + sequence + "x";
  stream.xdisplay_ansi_text(text.data(), static_cast<int>(text.size()));
  return {surface.shown, recording_surface::hex(surface.text_color), recording_surface::hex(surface.background),
          stream.attr()};
}

class AnsiStreamTest : public ::testing::Test {
 protected:
  // The palette choice is global, so each test starts and ends on the default to leave other tests
  // unaffected.
  AnsiStreamTest() { set_palette(kPaletteDefault); }
  ~AnsiStreamTest() override { set_palette(kPaletteDefault); }

  void ansi(const std::string& bytes) { stream.xdisplay_ansi_text(bytes.data(), static_cast<int>(bytes.size())); }
  void tilde(const std::string& bytes) { stream.xdisplay_tilde_text(bytes.data(), static_cast<int>(bytes.size())); }
  std::string text_color() const { return recording_surface::hex(surface.text_color); }

  recording_surface surface;
  // Declared after surface, so the surface already exists when the stream is built on it.
  vexa_ansi_stream stream{surface};
};

// A history entry as the tests compare it: a colour run of a display's text.
struct entry_view {
  std::string text;
  std::string color;
  int attr;
  int color_code;
  bool operator==(const entry_view& o) const {
    return text == o.text && color == o.color && attr == o.attr && color_code == o.color_code;
  }
};

// Copies each run's text and turns its colour into hex, so the result stays valid apart from the
// display.
inline std::vector<entry_view> history_of(const vexa_textctrl& display) {
  std::vector<entry_view> all;
  display.for_each_run([&all](const vexa_textctrl::text_run& run) {
    all.push_back({std::string(run.text), recording_surface::hex(run.color), run.attr, run.color_code});
    return true;
  });
  return all;
}

// A real display (its scrollback is its history), 2000 x 200 pixels.
class AnsiDisplayTest : public ::testing::Test {
 protected:
  // Gives the display a font and a size and lays it out before any text arrives.
  AnsiDisplayTest() {
    set_palette(kPaletteDefault);
    display.set_font(fake_font(), 0);
    display.on_resize(2000, 200);
    display.layout_if_stale();
  }
  ~AnsiDisplayTest() override { set_palette(kPaletteDefault); }

  void ansi(const std::string& bytes) { display.xdisplay_ansi_text(bytes.data(), static_cast<int>(bytes.size())); }
  std::vector<entry_view> entries() const { return history_of(display); }
  std::string kept_text() const {
    std::string text;
    for (const entry_view& e : entries()) text += e.text;
    return text;
  }
  std::vector<std::string> rows() const {
    std::vector<std::string> out;
    // Rows run from 0 through last_line inclusive.
    for (int i = 0; i <= display.last_line(); ++i) out.push_back(display.line_text(i));
    return out;
  }

  null_textctrl_view view;
  // Declared after view, which it is built on.
  vexa_ansi_display display{view};
};
