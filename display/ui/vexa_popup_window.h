// The floating window of one popup: a tool frame over the main window whose
// client area is one top-anchored text display. Closing it with its close
// box only hides it, through its controlling button.
#pragma once

#include <wx/frame.h>

#include "display/vexa_popup_frame.h"

class tolvik_ansi_window;
class tolvik_ansi_window_owner;
class vexa_textctrl_window;
class wxCloseEvent;
class wxSizeEvent;

class vexa_popup_window : public wxFrame, public vexa_popup_frame {
 public:
  vexa_popup_window(wxWindow* parent, const char* title, vexa_popup_button& controller,
                    tolvik_ansi_window_owner& display_owner);
  ~vexa_popup_window() override;

  // Once per tick, as for the main display.
  void flush_view(int max_wait_ms);

  // vexa_popup_frame
  void destroy() override;
  tolvik_ansi_window& display() override { return *display_; }
  std::string title() const override { return std::string(GetTitle().utf8_str()); }
  bool is_shown() const override { return IsShown(); }
  void show() override;
  void hide() override { Hide(); }
  void frame_rect(int* x, int* y, int* width, int* height) const override;
  void client_size(int* width, int* height) const override;
  void move(int x, int y) override { Move(x, y); }
  void set_client_size(int width, int height) override { SetClientSize(width, height); }
  void display_size(int* width, int* height) const override;

 private:
  void on_close(wxCloseEvent& event);
  void on_size(wxSizeEvent& event);

  vexa_popup_button* controller_;
  vexa_textctrl_window* text_window_;
  tolvik_ansi_window* display_;
};
