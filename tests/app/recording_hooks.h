// A main window that records what the tick and the close handling ask of
// it, one line per call, in order.
#pragma once

#include <string>
#include <vector>

#include "app/main_window_hooks.h"

class recording_hooks : public main_window_hooks {
 public:
  std::vector<std::string> calls;
  bool unflushed_text = false;
  bool config_saves = true;

  void focus_input_line() override { calls.push_back("focus"); }
  void send_display_status() override { calls.push_back("status"); }
  void show_notice(const char* text) override { calls.push_back(std::string("notice ") + text); }
  bool display_has_unflushed_text() override { return unflushed_text; }
  void flush_display() override { calls.push_back("flush"); }
  // Counted apart: every tick flushes the session log.
  void flush_session_log() override { ++session_log_flushes; }
  int session_log_flushes = 0;
  void lay_out() override { calls.push_back("layout"); }
  void release_audio() override { calls.push_back("release audio"); }
  void save_popup_positions() override { calls.push_back("save positions"); }
  bool save_character_config() override {
    calls.push_back("save config");
    return config_saves;
  }
  void destroy_window() override { calls.push_back("destroy"); }
  void verify_program_exit() override { calls.push_back("verify exit"); }
  void exit_process(int code) override { calls.push_back("exit " + std::to_string(code)); }

  // The calls since the last take.
  std::vector<std::string> take() {
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
  }
};
