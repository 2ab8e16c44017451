// What the tick and the close handling ask of the main window: the panes,
// the audio, the saved files and the window itself. The toolkit window
// implements it; tests record the calls.
#pragma once

class main_window_hooks {
 public:
  virtual ~main_window_hooks() = default;

  virtual void focus_input_line() = 0;
  virtual void send_display_status() = 0;
  // Shows the newest line of the main display, resets its colours, writes
  // "\n" and the text, and refreshes it.
  virtual void show_notice(const char* text) = 0;
  virtual bool display_has_unflushed_text() = 0;
  virtual void flush_display() = 0;
  // Writes what the session log was given since the last tick.
  virtual void flush_session_log() = 0;
  // Lays the panes out again and refreshes the window with background erase.
  virtual void lay_out() = 0;

  // The ordered close, called in this order (the audio goes once the
  // settings are saved: a failed save keeps the client running).
  virtual void save_popup_positions() = 0;
  // False when the character's file could not be written (the player has
  // been told why).
  virtual bool save_character_config() = 0;
  virtual void release_audio() = 0;
  virtual void destroy_window() = 0;

  // Asks the player whether to quit (and, if so, requests the exit).
  virtual void verify_program_exit() = 0;
  // Ends the process at once with the code.
  virtual void exit_process(int code) = 0;
};
