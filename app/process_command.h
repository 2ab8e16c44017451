// The one road of every line meant for the game: the input line, buttons,
// popups, the automap's arrows, menus and dialogs. The line is echoed into
// the main display, the client's own "//" commands run, anything else is sent
// while connected, and while disconnected only the connect, SSL-connect and
// quit commands are understood.
#pragma once

#include <string>

class TolvikConfig;

// What process_command needs of the main window.
class process_command_target {
 public:
  virtual ~process_command_target() = default;

  virtual void main_display_reset_attrs() = 0;
  virtual void main_display_set_attrs(int bold, int color) = 0;
  virtual void main_display_write(const char* text) = 0;
  virtual void main_display_refresh() = 0;
  virtual void main_display_scroll_to_end() = 0;
  virtual void set_main_display_suspended(int suspended) = 0;
  virtual void set_main_display_linewrap(int on) = 0;
  virtual void main_display_clear_history() = 0;
  virtual void main_display_debug_fill() = 0;
  virtual void main_display_parse_colorflash(const char* text) = 0;
  // The echo of a command starts (true) or ends (false): it is not read
  // aloud unless the player asked to hear their own commands.
  virtual void main_display_echo(bool writing) = 0;
  // The lines the main display keeps, the character's setting.
  virtual int scrollback_lines() = 0;
  virtual void set_scrollback_lines_setting(int lines) = 0;
  // The input line hides what is typed (a password): no echo.
  virtual bool input_hidden() = 0;
  // Slot 2 of the input line's current history is the newest entry; UTF-8,
  // empty for an empty slot or one past the end.
  virtual std::string input_history_slot(int slot) = 0;
  virtual void show_keyboard_help() = 0;
  virtual void show_version() = 0;
  virtual void process_tagged_data(const char* tag, const char* data, int length) = 0;

  virtual bool connected() = 0;
  virtual void send_command(const char* text) = 0;
  // A port of 0 means the default port.
  virtual void connect_rpc_server(int port) = 0;
  virtual void connect_text_server(int port) = 0;
  virtual void disconnect_from_server(const char* message) = 0;
  virtual void show_lag_report() = 0;
  virtual void system_shutdown_handler() = 0;
  // Every channel tab goes, "(all)" included.
  virtual void clear_channels() = 0;
  // "//speech" with the words after it (null for none).
  virtual void speech_command(const char* argument) = 0;
  // "//log" with the words after it (null for none).
  virtual void session_log_command(const char* argument) = 0;

  // Toggled by "//suspend" and "//linewrap"; one window, one pair.
  int updates_suspended = 0;
  int line_wrap = 1;
};

// Who chose the line. Only the player's own lines (typed, a key, a menu or
// dialog) may run the client's "//" commands; text the server chose (hint,
// function-key and popup buttons, popup open commands, the automap's arrows)
// is sent to the server or dropped, so a button cannot, say, point the debug
// log at a file of the player's. While disconnected such a line may connect
// again, but never quit.
enum class command_origin { player, server };

// echo: the line was typed or clicked (input line, buttons, automap arrows);
// menus, dialogs and the display-status line pass 0. The result has no
// meaning.
int process_command(process_command_target& target, const TolvikConfig& config, const char* text, int echo,
                    command_origin origin);
