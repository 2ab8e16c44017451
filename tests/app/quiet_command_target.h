// The main window as process_command sees it, doing nothing: tests override
// the operations they watch. Header only.
#pragma once

#include <string>

#include "app/process_command.h"

// Each override does nothing or returns a fixed answer. A test derives from this class and
// overrides only the calls whose effect it checks, and process_command runs against the rest
// without a real window.
class quiet_command_target : public process_command_target {
 public:
  void main_display_reset_attrs() override {}
  void main_display_set_attrs(int, int) override {}
  void main_display_write(const char*) override {}
  void main_display_refresh() override {}
  void main_display_scroll_to_end() override {}
  void set_main_display_suspended(int) override {}
  void set_main_display_linewrap(int) override {}
  void main_display_clear_history() override {}
  void main_display_debug_fill() override {}
  void main_display_parse_colorflash(const char*) override {}
  void main_display_echo(bool) override {}
  // Input always counts as shown, so a typed line is treated as visible unless a test overrides
  // this to return true.
  bool input_hidden() override { return false; }
  std::string input_history_slot(int) override { return ""; }
  void show_keyboard_help() override {}
  void show_version() override {}
  void process_tagged_data(const char*, const char*, int) override {}
  // Reports no connection. Tests that need process_command to treat the window as connected
  // override this, as the session log and spoken text tests do.
  bool connected() override { return false; }
  void send_command(const char*) override {}
  void connect_rpc_server(int) override {}
  void connect_text_server(int) override {}
  void disconnect_from_server(const char*) override {}
  void show_lag_report() override {}
  void system_shutdown_handler() override {}
  void clear_channels() override {}
  void speech_command(const char*) override {}
  void session_log_command(const char*) override {}
  // Always 200000, because the setter below stores nothing and so cannot change what is read back.
  int scrollback_lines() override { return 200000; }
  void set_scrollback_lines_setting(int) override {}
};
