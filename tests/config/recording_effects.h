// Records every effect a settings change asks for, one line each, so tests
// can compare them with what the setting should show.
#pragma once

#include <string>
#include <vector>

#include "config/tolvik_config_effects.h"
#include "core/vexa_string_buffer.h"

// Calls that must answer (logged_in, the shared fonts, start_audio) read the public fields, which
// tests set before a change; every other call appends one line to calls.
class recording_effects : public tolvik_config_effects {
 public:
  std::vector<std::string> calls;
  // 0 by default, so effects that depend on a session act as if logged out unless a test sets it.
  int is_logged_in = 0;
  // What start_audio returns; a test sets 0 to make audio fail to start.
  int audio_starts = 1;
  std::string main_font = "Monospace 9";
  int main_font_size = 9;
  std::string button_font = "Monospace 9";
  int button_font_size = 9;

  int logged_in() override { return is_logged_in; }
  // Appends to description instead of replacing it, so the caller's buffer must start empty to end
  // up equal to main_font.
  void shared_main_font(vexa_string_buffer_base& description, int* point_size) override {
    description.append(main_font.c_str());
    *point_size = main_font_size;
  }
  void shared_button_font(vexa_string_buffer_base& description, int* point_size) override {
    description.append(button_font.c_str());
    *point_size = button_font_size;
  }
  void set_check(int menu_id, int checked) override { record("check " + num(menu_id) + " " + num(checked)); }
  void set_layout_dirty() override { record("layout_dirty"); }
  void set_status_dirty() override { record("status_dirty"); }
  void apply_configuration() override { record("apply_configuration"); }
  void show_channel_window(int shown) override { record("channel_window " + num(shown)); }
  void show_status_display(int shown) override { record("status_display " + num(shown)); }
  void set_status_display_flags(int enemy, int exp, int hp) override {
    record("status_flags " + num(enemy) + " " + num(exp) + " " + num(hp));
  }
  void show_status_bar(int shown) override { record("status_bar " + num(shown)); }
  void show_sky_display(int shown) override { record("sky_display " + num(shown)); }
  void hide_group_display() override { record("hide_group"); }
  void redock() override { record("redock"); }
  void set_automap_cell_size(int cell_size) override { record("automap_cell_size " + num(cell_size)); }
  void set_main_scrollbar(int shown) override { record("main_scrollbar " + num(shown)); }
  void set_tooltips(int enabled) override { record("tooltips " + num(enabled)); }
  void set_url_detection(int enabled) override { record("url_detection " + num(enabled)); }
  void set_scrollback_lines(int lines) override { record("scrollback_lines " + num(lines)); }
  void set_input_pushthrough(int enabled) override { record("pushthrough " + num(enabled)); }
  void set_input_keypad_walking(int enabled) override { record("keypad_walking " + num(enabled)); }
  void apply_background_theme(int color, int style) override {
    record("background_theme " + num(color) + " " + num(style));
  }
  void apply_button_theme(int color) override { record("button_theme " + num(color)); }
  void select_palette(int palette) override { record("palette " + num(palette)); }
  // The description is quoted so spaces inside it stay readable, for example "main_font 'Monospace
  // 9' 9".
  void set_main_font(const char* description, int size) override {
    record("main_font '" + std::string(description) + "' " + num(size));
  }
  void set_button_font(const char* description, int size) override {
    record("button_font '" + std::string(description) + "' " + num(size));
  }
  void set_main_font_compact(int compact) override { record("compact " + num(compact)); }
  // For example "not saved Bob: " followed by the failure text.
  void settings_not_saved(const char* character, const char* failure) override {
    record(std::string("not saved ") + character + ": " + failure);
  }
  int start_audio() override {
    // Recorded before returning, so a start that fails still shows in calls.
    record("start_audio");
    return audio_starts;
  }
  void stop_audio() override { record("stop_audio"); }
  void set_speech(int on) override { record("speech " + num(on)); }
  void set_speech_rate(int rate) override { record("speech_rate " + num(rate)); }

 private:
  // std::to_string keeps the sign, so a rate of -100 is recorded as "speech_rate -100".
  static std::string num(int n) { return std::to_string(n); }
  void record(const std::string& call) { calls.push_back(call); }
};
