// A window for the scrollback control that records what the control asks of
// it. Header only: only the display's tests link the control.
#pragma once

#include <string>
#include <vector>

#include "display/vexa_textctrl_view.h"

// Keeps every request from the control in public fields that a test reads or presets directly.
class recording_textctrl_view : public vexa_textctrl_view {
 public:
  // One entry per set_scrollbar call, holding its four arguments in the order they were passed.
  struct scrollbar_state {
    int position, thumb_size, range, page_size;
  };

  int repaints = 0;
  std::vector<scrollbar_state> scrollbar_calls;
  int scrollbar_placed = 0;
  bool scrollbar_shown = false;
  // Tests may change this before the control lays itself out, to see how much width the control
  // reserves for the scrollbar.
  int width_of_scrollbar = 10;
  // Holds only the latest capture or release, not a count, so a release cancels any number of
  // earlier captures.
  bool captured = false;
  std::vector<std::wstring> clipboard;

  void request_repaint() override { ++repaints; }
  void set_scrollbar(int position, int thumb_size, int range, int page_size) override {
    scrollbar_calls.push_back(scrollbar_state{position, thumb_size, range, page_size});
  }
  void place_scrollbar(bool shown) override {
    ++scrollbar_placed;
    scrollbar_shown = shown;
  }
  int scrollbar_width() const override { return width_of_scrollbar; }
  void capture_mouse() override { captured = true; }
  void release_mouse() override { captured = false; }
  void set_clipboard_text(const std::wstring& text) override { clipboard.push_back(text); }

  // Call only after at least one set_scrollbar call.
  const scrollbar_state& last_scrollbar() const { return scrollbar_calls.back(); }
  // Returns an empty string when nothing was copied, so it can be called without checking first.
  std::wstring last_clipboard() const { return clipboard.empty() ? std::wstring() : clipboard.back(); }
};
