// The coloured text panes of the main window and of popups: a clicked web
// address opens in the browser, a middle click pastes into the input line,
// the status bar follows the scroll lock, and the lines shown may be read
// aloud.
#pragma once

#include "display/vexa_ansi_display.h"

class tolvik_ansi_window;

// What these panes need of the main window.
class tolvik_ansi_window_owner {
 public:
  virtual ~tolvik_ansi_window_owner() = default;
  virtual void open_url(const char* url) = 0;
  virtual void paste_into_input_line() = 0;
  virtual void refresh_status_bar() = 0;
  // Each line the pane completes, as plain text.
  virtual void display_line_shown(tolvik_ansi_window& /*display*/, const char* /*line*/) {}
};

class tolvik_ansi_window : public vexa_ansi_display {
 public:
  tolvik_ansi_window(vexa_textctrl_view& view, tolvik_ansi_window_owner& owner)
      : vexa_ansi_display(view), owner_(owner) {}

 protected:
  void handle_url_click(const char* url) override {
    if (url) owner_.open_url(url);
  }
  void handle_middle_mouse_click() override { owner_.paste_into_input_line(); }
  void notify_scroll_lock_change() override { owner_.refresh_status_bar(); }
  void line_shown(const char* line) override { owner_.display_line_shown(*this, line); }

 private:
  tolvik_ansi_window_owner& owner_;
};
