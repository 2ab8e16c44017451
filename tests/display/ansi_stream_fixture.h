// A decoder writing into a recording surface, fed from strings.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "display/vexa_ansi_palette.h"
#include "display/vexa_ansi_stream.h"
#include "tests/support/recording_surface.h"

// What a fresh display shows after green ("ESC[32m"), then sequence, then "x".
struct decoded_after_green {
  std::string shown;
  std::string color;
  std::string background;
  int attr;
};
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
  AnsiStreamTest() { set_palette(kPaletteDefault); }
  ~AnsiStreamTest() override { set_palette(kPaletteDefault); }

  void ansi(const std::string& bytes) { stream.xdisplay_ansi_text(bytes.data(), static_cast<int>(bytes.size())); }
  void tilde(const std::string& bytes) { stream.xdisplay_tilde_text(bytes.data(), static_cast<int>(bytes.size())); }
  std::string text_color() const { return recording_surface::hex(surface.text_color); }

  recording_surface surface;
  vexa_ansi_stream stream{surface};
};
