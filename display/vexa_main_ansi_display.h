// The main game text pane. On every resize it applies the main scroll bar
// setting first and afterwards lets the main window place the panes that
// float over its text.
#pragma once

#include "display/tolvik_ansi_window.h"

class vexa_main_ansi_display_owner : public tolvik_ansi_window_owner {
 public:
  virtual int main_scrollbar_enabled() = 0;  // "mw_scrollbar_enable"
  virtual void place_main_display_overlays() = 0;
};

class vexa_main_ansi_display : public tolvik_ansi_window {
 public:
  vexa_main_ansi_display(vexa_textctrl_view& view, vexa_main_ansi_display_owner& owner)
      : tolvik_ansi_window(view, owner), owner_(owner) {}

  void on_resize(int width, int height) override {
    show_scrollbar(owner_.main_scrollbar_enabled());
    tolvik_ansi_window::on_resize(width, height);
    owner_.place_main_display_overlays();
  }

 private:
  vexa_main_ansi_display_owner& owner_;
};
