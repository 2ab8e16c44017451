// Everything the input line's keys do to the rest of the client: the main
// and channel displays, commands, settings, fonts, popups, the automap and
// the clipboard. The main window implements it.
#pragma once

#include <string>

// The keys of a player who listens rather than looks.
enum class tolvik_reading_key { silence, previous_line, next_line, newest_line, vitals, enemy, area, lag };

class tolvik_command_line_actions {
 public:
  virtual ~tolvik_command_line_actions() = default;

  virtual bool main_display_locked() = 0;
  virtual void lock_main_display() = 0;
  // Shows the newest text again; nothing when not locked.
  virtual void unlock_main_display() = 0;
  virtual void scroll_main_display_up(int lines) = 0;
  virtual void scroll_main_display_down(int lines) = 0;
  virtual void page_main_display_up() = 0;
  virtual void page_main_display_down() = 0;
  virtual bool main_display_has_selection() = 0;
  virtual void clear_main_display_selection() = 0;

  virtual bool channel_display_following() = 0;
  virtual void unlock_channel_display() = 0;
  virtual void clear_channel_display_selection() = 0;

  // A line as typed: client commands run, the rest goes to the server.
  virtual void process_command(const char* text, int echo) = 0;
  // Straight to the server.
  virtual void send_command(const char* text) = 0;
  virtual bool logged_in() = 0;

  // Character settings by name, changed through the main window so that
  // menus and panes follow.
  virtual int setting_enabled(const char* name) = 0;
  virtual void toggle_setting(const char* name) = 0;
  virtual void change_setting(const char* name, int delta, int minimum, int maximum) = 0;
  // The shared font, points larger (step > 0) or smaller, never below minimum.
  virtual void step_shared_font_size(int step, int minimum) = 0;
  // number 1-10.
  virtual void toggle_popup_window(int number) = 0;
  // Zooms the automap one step in (step > 0) or out and lays the window out.
  virtual void step_automap_zoom(int step) = 0;

  // Speaks what the key asks for (or silences speech); the keyboard focus
  // stays on the input line.
  virtual void reading_key(tolvik_reading_key key) = 0;
  // Selects the next (1) or the previous (-1) channel tab and reads it out.
  virtual void step_channel_tab(int step) = 0;
  // The find bar over the scrollback, its text field focused.
  virtual void open_find() = 0;

  virtual void set_clipboard(const std::wstring& text) = 0;
  virtual int get_clipboard(std::wstring& out) = 0;
};
