// Recording stand-ins for what the button panes talk to.
#pragma once

#include <string>
#include <vector>

#include "display/vexa_button_actions.h"
#include "display/vexa_button_view.h"
#include "display/vexa_mouse_event.h"

// The view counts each repaint the panes request.
class recording_button_view : public vexa_button_view {
 public:
  void request_repaint() override { ++repaints; }
  int repaints = 0;
};

class recording_button_actions : public vexa_button_actions {
 public:
  // Each call appends to three parallel vectors, so one index gives a command, its echo flag and
  // its source.
  void process_command(const char* command, bool echo, button_command_source source) override {
    commands.push_back(command);
    echoes.push_back(echo);
    sources.push_back(source);
  }
  // The logged-in state defaults to true, and tests set is_logged_in to change it.
  bool logged_in() const override { return is_logged_in; }
  void return_focus() override { ++focus_returns; }
  void popup_opened(const char* name, const char* title) override {
    // Each popup is recorded as "name|title", so a test checks both in one string.
    opened.push_back(std::string(name) + "|" + title);
  }

  bool is_logged_in = true;
  std::vector<std::string> commands;
  std::vector<bool> echoes;
  std::vector<button_command_source> sources;
  int focus_returns = 0;
  std::vector<std::string> opened;  // "name|title"
};

inline vexa_mouse_event mouse_at(vexa_mouse_event::kind_t kind, int x, int y) {
  // The event is value-initialised first, so every field other than kind and position is zero.
  vexa_mouse_event e{};
  e.kind = kind;
  e.x = x;
  e.y = y;
  return e;
}
