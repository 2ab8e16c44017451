// What the scrollback control needs from the window that shows it. The
// window implements it; tests use a recording one.
#pragma once

#include <string>

class vexa_textctrl_view {
 public:
  virtual ~vexa_textctrl_view() = default;
  virtual void request_repaint() = 0;  // a repaint later, without erase
  virtual void set_scrollbar(int position, int thumb_size, int range, int page_size) = 0;
  virtual void place_scrollbar(bool shown) = 0;  // along the right edge, full height, shown or hidden
  virtual int scrollbar_width() const = 0;
  virtual void capture_mouse() = 0;
  virtual void release_mouse() = 0;
  virtual void set_clipboard_text(const std::wstring& text) = 0;
};
