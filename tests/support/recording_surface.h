// A text surface that records what a text display writes to it. Header
// only: only the display tests link the display library.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "display/vexa_text_surface.h"

class recording_surface : public vexa_text_surface {
 public:
  std::vector<std::string> appends;  // each append_text, in order
  std::string shown;                 // all appended text since the last clear()
  // The shown text with "{rrggbb}" before each change of text colour.
  std::string runs;
  vexa_color text_color = {-1, -1, -1};
  vexa_color background = {-1, -1, -1};
  int set_colors_calls = 0;
  int attr = -1;
  int color_code = -1;
  int clears = 0;
  int freezes = 0;
  int thaws = 0;
  int newest_line_shows = 0;
  int rows = 24;

  void append_text(const char* text) override {
    appends.push_back(text);
    shown += text;
    const std::string color = hex(text_color);
    if (color != runs_color_) runs += "{" + color + "}";
    runs_color_ = color;
    runs += text;
  }
  void set_colors(const vexa_color& text, const vexa_color& back) override {
    text_color = text;
    background = back;
    ++set_colors_calls;
  }
  void set_codes(int a, int code) override {
    attr = a;
    color_code = code;
  }
  void freeze() override { ++freezes; }
  void thaw() override {
    ++thaws;
    ++newest_line_shows;
  }
  void clear() override {
    ++clears;
    shown.clear();
    runs.clear();
    runs_color_.clear();
  }
  int visible_rows() const override { return rows; }
  void show_newest_line() override { ++newest_line_shows; }

  // Forgets the calls so far; the colours stay.
  void forget() {
    appends.clear();
    shown.clear();
    runs.clear();
    runs_color_.clear();
    set_colors_calls = 0;
  }

  static std::string hex(const vexa_color& c) {
    char text[16];
    snprintf(text, sizeof(text), "%02x%02x%02x", c.red & 0xff, c.green & 0xff, c.blue & 0xff);
    return text;
  }

 private:
  std::string runs_color_;
};
