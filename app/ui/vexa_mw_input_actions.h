// What the input line's keys do, carried out on the main window: its main
// display and channel tabs, its commands and connection, the character
// settings, the shared font, the popups and the automap's zoom.
#pragma once

#include "display/tolvik_command_line_actions.h"

class vexa_mw;
class vexa_main_ansi_display;

class vexa_mw_input_actions : public tolvik_command_line_actions {
 public:
  vexa_mw_input_actions(vexa_mw& window, vexa_main_ansi_display& main_display)
      : window_(window), main_(main_display) {}

  bool main_display_locked() override;
  void lock_main_display() override;
  void unlock_main_display() override;
  void scroll_main_display_up(int lines) override;
  void scroll_main_display_down(int lines) override;
  void page_main_display_up() override;
  void page_main_display_down() override;
  bool main_display_has_selection() override;
  void clear_main_display_selection() override;

  bool channel_display_following() override;
  void unlock_channel_display() override;
  void clear_channel_display_selection() override;

  void process_command(const char* text, int echo) override;
  void send_command(const char* text) override;
  bool logged_in() override;

  int setting_enabled(const char* name) override;
  void toggle_setting(const char* name) override;
  void change_setting(const char* name, int delta, int minimum, int maximum) override;
  void step_shared_font_size(int step, int minimum) override;
  void toggle_popup_window(int number) override;
  void step_automap_zoom(int step) override;
  void reading_key(tolvik_reading_key key) override;
  void step_channel_tab(int step) override;
  void open_find() override;

  void set_clipboard(const std::wstring& text) override;
  int get_clipboard(std::wstring& out) override;

 private:
  vexa_mw& window_;
  vexa_main_ansi_display& main_;
};
