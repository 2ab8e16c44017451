// A scrollback control with the fake font, a recording window and its hooks
// recorded, for the display's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automap/vexa_bitmap.h"
#include "display/vexa_textctrl.h"
#include "tests/support/fake_glyph_source.h"
#include "tests/support/recording_textctrl_view.h"

class recording_textctrl : public vexa_textctrl {
 public:
  using vexa_textctrl::vexa_textctrl;

  std::vector<std::string> urls;
  int middle_clicks = 0;
  std::vector<int> lock_changes;  // following, at each change

 protected:
  void handle_url_click(const char* url) override { urls.push_back(url); }
  void handle_middle_mouse_click() override { ++middle_clicks; }
  void notify_scroll_lock_change() override { lock_changes.push_back(following()); }
};

// Width in pixels of text in the fake font.
inline int fake_width(const std::string& text) {
  int w = 0;
  for (char c : text) w += fake_glyph_source::width(c);
  return w;
}

// A left-button event; the button is held while pressed and moving.
inline vexa_mouse_event left(vexa_mouse_event::kind_t k, int x, int y) {
  const bool held = k == vexa_mouse_event::left_down || k == vexa_mouse_event::motion;
  return vexa_mouse_event{k, x, y, held, false, false, 0, 0};
}

// The fake font's 'f' is 10 pixels high: one row is 10 pixels.
constexpr int kRow = 10;

struct textctrl_under_test {
  recording_textctrl_view view;
  recording_textctrl ctrl{view};
  vexa_bitmap bitmap;

  textctrl_under_test(int width, int height, int compact = 0) : bitmap(width, height) {
    ctrl.set_font(fake_font(), compact);
    ctrl.on_resize(width, height);
    ctrl.layout_if_stale();
  }

  void resize(int width, int height) {
    bitmap = vexa_bitmap(width, height);
    ctrl.on_resize(width, height);
    ctrl.layout_if_stale();
  }

  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (int i = 0; i <= ctrl.last_line(); ++i) out.push_back(ctrl.line_text(i));
    return out;
  }

  // Numbered lines "line 0" ... so that every row differs.
  void append_numbered(int count) {
    for (int i = 0; i < count; ++i) ctrl.append_text(("line " + std::to_string(i) + "\n").c_str());
  }
};
