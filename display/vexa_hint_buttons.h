// The column of up to twelve hint buttons the server defines with the
// "b1".."b12" tags. Only enabled buttons are shown; runs of them form
// groups, each set apart by a gap.
#pragma once

#include <memory>

#include "display/vexa_button_group.h"
#include "display/vexa_command_button.h"

class vexa_button_actions;
class vexa_font;

class vexa_hint_buttons : public vexa_button_group {
 public:
  static constexpr int kButtons = 12;
  static constexpr int kButtonWidth = 97;
  static constexpr int kButtonHeight = 26;
  static constexpr int kPitch = 33;
  static constexpr int kGroupGap = 16;

  // All empty and hidden at the start.
  vexa_hint_buttons(vexa_button_view& view, vexa_button_actions& actions);

  void on_resize(int width, int height) override;
  void set_font(const vexa_font* font) override;
  // Nothing is laid out while the pane is hidden; showing it catches up.
  void set_pane_shown(bool shown);

  // "b<n>" with its text: label on the first line, the command on the second
  // (else the label is the command); no text empties the button.
  // "b<n>t": the text becomes the button's tooltip.
  void setup_button(const char* tag, const char* text);
  // Button 1 connects and button 12 quits, for a client not connected: the
  // client's own buttons, whose commands run as the player's.
  void show_connect_hints();
  // Empties and hides every button.
  void reset_all();
  // Empties every button; the column is laid out at the next change.
  void clear_all();
  void flash_all();

  // Numbered 1..12.
  vexa_command_button& button(int number) { return *buttons_[number - 1]; }

 private:
  void set_hint(int number, const char* label, const char* command, const char* tooltip, button_command_source source);
  void layout();

  std::unique_ptr<vexa_command_button> buttons_[kButtons];
  bool pane_shown_ = true;
};
