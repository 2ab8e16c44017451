// What a button click does in the main window. The main window implements
// it; tests record the calls.
#pragma once

// Who chose a button's command: the server (hint, function-key and popup
// buttons, so the line is the server's text) or the client itself (its
// connect hints, which run as the player's own line).
enum class button_command_source { server, client };

class vexa_button_actions {
 public:
  virtual ~vexa_button_actions() = default;
  // As if typed on the input line; echo shows it in the main display.
  virtual void process_command(const char* command, bool echo, button_command_source source) = 0;
  virtual bool logged_in() const = 0;
  // After a click: the keyboard focus goes back to the input line and the
  // main display's scroll lock is released.
  virtual void return_focus() = 0;
  // A popup's window has just opened (before its commands go out).
  virtual void popup_opened(const char* name, const char* title) = 0;
};
