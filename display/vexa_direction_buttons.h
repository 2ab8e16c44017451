// The direction pad: Down and Up on top, then the compass in a 3 x 3 grid
// with Out in the middle. Exits the room has are drawn in the active
// colours, the others in the inactive ones.
#pragma once

#include <memory>

#include "display/vexa_button_group.h"
#include "display/vexa_command_button.h"

class vexa_button_actions;
class vexa_font;

class vexa_direction_buttons : public vexa_button_group {
 public:
  enum direction { kNorthWest, kNorth, kNorthEast, kWest, kOut, kEast, kSouthWest, kSouth, kSouthEast, kUpward,
                   kDownward, kDirections };
  static constexpr int kPreferredWidth = 97;
  static constexpr int kPreferredHeight = 130;

  // All disabled at the start.
  vexa_direction_buttons(vexa_button_view& view, vexa_button_actions& actions);

  void set_font(const vexa_font* font) override;
  void on_resize(int width, int height) override;

  // The server's exit bits: a set bit brightens its direction.
  void set_exits(int flags);
  void enable_all();
  void disable_all();
  // Out of the game: no exits, nothing to click.
  void reset();
  // The exit bits drawn bright now.
  int exits_shown() const;

  vexa_command_button& button(direction d) { return *buttons_[d]; }
  // The exit bit of a direction; Out has none.
  static int exit_bit(direction d);

 private:
  std::unique_ptr<vexa_command_button> buttons_[kDirections];
};
