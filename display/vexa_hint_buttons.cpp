/*
 * A column of twelve command buttons driven by server tags. setup_button reads the tag's number
 * and text and fills a button through set_hint, or empties it. layout shows the enabled buttons
 * and stacks them in runs. Every change to a button is followed by a layout, except tooltips and
 * clear_all, and nothing is laid out while the pane is hidden.
 */
#include "display/vexa_hint_buttons.h"

#include <cstring>
#include <string>

#include "core/vexa_log.h"
#include "core/vexa_word_helpers.h"
#include "display/vexa_button_tag.h"

namespace {

// Text with no line break is taken whole.
std::string first_line(const char* text) { return std::string(text, std::strcspn(text, "\r\n")); }

}  // namespace

vexa_hint_buttons::vexa_hint_buttons(vexa_button_view& view, vexa_button_actions& actions)
    : vexa_button_group(view) {
  for (auto& b : buttons_) {
    // The group keeps ownership; add only registers each button with the group.
    b = std::make_unique<vexa_command_button>(actions);
    b->reset();
    b->set_style(0);
    add(*b);
  }
  layout();
}

void vexa_hint_buttons::on_resize(int, int) { layout(); }

void vexa_hint_buttons::set_font(const vexa_font* font) {
  for (auto& b : buttons_) b->set_font(font);
}

void vexa_hint_buttons::set_pane_shown(bool shown) {
  pane_shown_ = shown;
  layout();
}

void vexa_hint_buttons::setup_button(const char* tag, const char* text) {
  const int n = button_tag_number(tag, "b");
  // Numbers outside 1..12 are logged and ignored, so buttons_ is never indexed out of range.
  if (n < 1 || n > kButtons) {
    if (log_level > 1) {
      log_printf("Warning in vexa_hint_buttons::setup_button(), requested button number %d is bogus.  Ignoring.\n",
                 n);
    }
    return;
  }
  vexa_command_button& b = *buttons_[n - 1];
  const size_t tag_length = std::strlen(tag);
  // A valid number means the tag is not empty, so its last character exists; a trailing 't' sets
  // only the tooltip and needs no layout.
  if (tag[tag_length - 1] == 't') {
    b.set_tooltip(text ? text : "");
    return;
  }
  if (text && *text) {
    const std::string label = first_line(text);
    const char* second = next_line(text);
    // Text "Look" with no second line makes both label and command "Look".
    const std::string command = second ? first_line(second) : label;
    set_hint(n, label.c_str(), command.c_str(), nullptr, button_command_source::server);
  } else {
    b.reset();
    b.set_style(0);
  }
  layout();
}

void vexa_hint_buttons::set_hint(int number, const char* label, const char* command, const char* tooltip,
                                 button_command_source source) {
  vexa_command_button& b = *buttons_[number - 1];
  b.setup(label, command, true, source);
  // Style 1 marks a button that holds a hint; emptied buttons go back to style 0.
  b.set_style(1);
  if (tooltip) b.set_tooltip(tooltip);
}

void vexa_hint_buttons::show_connect_hints() {
  set_hint(1, "Connect", "connect",
           "You are currently not connected to the game\nserver.  To connect, press this button or\ntype 'connect' "
           "into the command window.",
           button_command_source::client);
  set_hint(12, "Quit", "quit",
           "You are currently not connected to the game\nserver.  To exit this program, you can press this\nbutton "
           "or type 'quit' into the command window.",
           button_command_source::client);
  // One layout after both hints, rather than one for each.
  layout();
}

void vexa_hint_buttons::reset_all() {
  clear_all();
  // clear_all alone leaves the old placement until something else lays the column out.
  layout();
}

void vexa_hint_buttons::clear_all() {
  for (auto& b : buttons_) {
    b->reset();
    b->set_style(0);
  }
}

void vexa_hint_buttons::flash_all() {
  for (auto& b : buttons_) b->flash();
}

// Shown buttons stack at a fixed pitch; each run of them starts after a gap.
void vexa_hint_buttons::layout() {
  // A hidden pane skips this, so set_pane_shown(true) lays the column out again.
  if (!pane_shown_) return;
  int y = 0;
  bool previous_shown = false;
  for (auto& b : buttons_) {
    const bool shown = b->state() != vexa_image_button::kDisabled;
    b->set_shown(shown);
    if (!shown) {
      previous_shown = false;
      continue;
    }
    // Buttons 1 and 2 shown, 3 hidden and 4 shown: 1 at 16, 2 at 49, and 4 at 82 + 16 = 98.
    if (!previous_shown) y += kGroupGap;
    b->place(0, y, kButtonWidth, kButtonHeight);
    y += kPitch;
    previous_shown = true;
  }
}
