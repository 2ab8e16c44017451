/*
 * Builds one command button per direction from a table ordered like the direction enum, giving
 * each a label, a movement command and the server's exit bit, and places them in a fixed layout.
 * set_exits restyles each button from a bit mask, and exits_shown reads the styles back into a
 * mask.
 */
#include "display/vexa_direction_buttons.h"

namespace {

struct direction_entry {
  const char* label;
  const char* command;
  int exit_bit;
};

// In the order of vexa_direction_buttons::direction.
constexpr direction_entry kDirectionEntries[] = {
    {"NW", "nwest", 0x80}, {"N", "north", 0x01}, {"NE", "neast", 0x02}, {"W", "west", 0x40},
    {"Out", "out", 0},     {"E", "east", 0x04},  {"SW", "swest", 0x20}, {"S", "south", 0x10},
    {"SE", "seast", 0x08}, {"Up", "up", 0x100},  {"Down", "down", 0x200},
};

constexpr int kWideWidth = 48;  // Up and Down
constexpr int kSide = 31;
constexpr int kPitch = 33;

}  // namespace

vexa_direction_buttons::vexa_direction_buttons(vexa_button_view& view, vexa_button_actions& actions)
    : vexa_button_group(view) {
  for (int d = 0; d < kDirections; ++d) {
    buttons_[d] = std::make_unique<vexa_command_button>(actions);
    // Buttons start disabled, so enable_all must run before a click sends anything.
    buttons_[d]->setup(kDirectionEntries[d].label, kDirectionEntries[d].command, false);
    add(*buttons_[d]);
  }
  on_resize(kPreferredWidth, kPreferredHeight);
}

int vexa_direction_buttons::exit_bit(direction d) { return kDirectionEntries[d].exit_bit; }

void vexa_direction_buttons::set_font(const vexa_font* font) {
  for (auto& b : buttons_) b->set_font(font);
}

// The pad keeps its shape whatever the pane's size.
void vexa_direction_buttons::on_resize(int, int) {
  // Down takes the left half of the top row and Up the right half.
  buttons_[kDownward]->place(0, 0, kWideWidth, kSide);
  buttons_[kUpward]->place(kWideWidth + 1, 0, kWideWidth, kSide);
  for (int d = kNorthWest; d <= kSouthEast; ++d) {
    // Column d % 3 and row d / 3, below the top row: kSouthEast, 8, goes to x 66 and y 33 + 66 =
    // 99, ending at 130, the preferred height.
    buttons_[d]->place((d % 3) * kPitch, kPitch + (d / 3) * kPitch, kSide, kSide);
  }
}

void vexa_direction_buttons::set_exits(int flags) {
  for (int d = 0; d < kDirections; ++d) {
    // Out has no exit bit, so its style is never changed here and exits_shown never counts it.
    if (d == kOut) continue;
    buttons_[d]->set_style((flags & kDirectionEntries[d].exit_bit) ? 1 : 0);
  }
}

void vexa_direction_buttons::enable_all() {
  for (auto& b : buttons_) b->set_enabled(true);
}

void vexa_direction_buttons::disable_all() {
  for (auto& b : buttons_) b->set_enabled(false);
}

void vexa_direction_buttons::reset() {
  set_exits(0);
  disable_all();
}

int vexa_direction_buttons::exits_shown() const {
  int flags = 0;
  for (int d = 0; d < kDirections; ++d) {
    if (d != kOut && buttons_[d]->style()) flags |= kDirectionEntries[d].exit_bit;
  }
  return flags;
}
