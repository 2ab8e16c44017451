// A window for the scrollback control that wants nothing: for benchmarks and
// fuzzing, where only the control's own work counts. Header only.
#pragma once

#include <string>

#include "display/vexa_textctrl_view.h"

class null_textctrl_view : public vexa_textctrl_view {
 public:
  void request_repaint() override {}
  void set_scrollbar(int, int, int, int) override {}
  void place_scrollbar(bool) override {}
  int scrollbar_width() const override { return 16; }
  void capture_mouse() override {}
  void release_mouse() override {}
  void set_clipboard_text(const std::wstring&) override {}
};
