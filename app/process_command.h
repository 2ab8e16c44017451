// The one road of every line meant for the game: the input line, buttons,
// popups, the automap's arrows, menus and dialogs. The line is echoed into
// the main display, sent while connected, and while disconnected only the
// connect, SSL-connect and quit commands are understood.
#pragma once

class TolvikConfig;

// What process_command needs of the main window.
class process_command_target {
 public:
  virtual ~process_command_target() = default;

  virtual void main_display_reset_attrs() = 0;
  virtual void main_display_set_attrs(int bold, int color) = 0;
  virtual void main_display_write(const char* text) = 0;
  virtual void main_display_refresh() = 0;
  // The input line hides what is typed (a password): no echo.
  virtual bool input_hidden() = 0;

  virtual bool connected() = 0;
  virtual void send_command(const char* text) = 0;
  // A port of 0 or less means the default port.
  virtual void connect_rpc_server(int port) = 0;
  virtual void connect_text_server(int port) = 0;
  virtual void system_shutdown_handler() = 0;
  // Every channel tab goes, "(all)" included.
  virtual void clear_channels() = 0;
};

// echo: the line was typed or clicked (input line, buttons, automap arrows);
// menus, dialogs and the display-status line pass 0. The result has no
// meaning.
int process_command(process_command_target& target, const TolvikConfig& config, const char* text, int echo);
