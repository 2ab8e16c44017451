// What a screen reader learns of the main window: a name for every pane
// (the toolkit's own windows, the frames and dialogs, carry their titles),
// and, for the window tests, the names and roles as the accessibility layer
// holds them.
#include <string>

#include "app/ui/vexa_mw.h"
#include "automap/ui/vexa_automap_frame.h"
#include "automap/ui/vexa_automap_window.h"
#include "display/ui/vexa_accessible.h"
#include "display/ui/vexa_channel_window_pane.h"
#include "display/ui/vexa_direction_buttons_window.h"
#include "display/ui/vexa_fkey_manager_window.h"
#include "display/ui/vexa_group_display_window.h"
#include "display/ui/vexa_hint_buttons_window.h"
#include "display/ui/vexa_input_window.h"
#include "display/ui/vexa_popup_bar_window.h"
#include "display/ui/vexa_status_bar_window.h"
#include "display/ui/vexa_status_display_window.h"
#include "display/ui/vexa_textctrl_window.h"
#include "display/vexa_popup_manager.h"

namespace {

struct named_window {
  const char* what;
  wxWindow* window;
  const char* name;  // null: the window's own (a title)
};

}  // namespace

// In the order the keyboard and the eye meet them.
void vexa_mw::name_panes_for_screen_readers() {
  const named_window panes[] = {
      {"input", &input_window_->text_control(), "Command"},
      {"main_display", main_display_, "Game text"},
      {"channel_tabs", channel_window_, "Channel tabs"},
      {"status_display", status_display_, "Gauges"},
      {"status_bar", status_bar_, "Status bar"},
      {"group_display", group_display_, "Group"},
      {"automap", automap_display_, "Map"},
      {"direction_buttons", direction_buttons_, "Direction pad"},
      {"hint_buttons", hint_buttons_, "Hint buttons"},
      {"fkey_buttons", fkey_buttons_, "Function keys"},
      {"popup_buttons", popup_bar_, "Popup buttons"},
  };
  for (const named_window& pane : panes) set_accessible_name(*pane.window, pane.name);
}

std::string vexa_mw::describe_accessibility() {
  std::string out = "accessible names\n";
  const auto line = [&out](const char* what, wxWindow& window) {
    out += std::string("  ") + what + " '" + accessible_name(window) + "' " + accessible_role(window) + "\n";
  };
  line("window", *this);
  line("automap_frame", *automap_frame_);
  line("input", input_window_->text_control());
  line("main_display", *main_display_);
  line("channel_tabs", *channel_window_);
  line("status_display", *status_display_);
  line("status_bar", *status_bar_);
  line("group_display", *group_display_);
  line("automap", *automap_display_);
  line("direction_buttons", *direction_buttons_);
  line("hint_buttons", *hint_buttons_);
  line("fkey_buttons", *fkey_buttons_);
  line("popup_buttons", *popup_bar_);
  for (const auto& button : popups().bar_buttons()) {
    if (auto* frame = dynamic_cast<wxWindow*>(button->window())) line("popup", *frame);
  }
  out += "end accessible names\n";
  return out;
}
