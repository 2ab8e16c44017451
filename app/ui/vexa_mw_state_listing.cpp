// The main window describes what it shows, for the window tests: which panes
// show and where, the automap and its frame, the input line's switches, the
// fonts and the themes, read back from the windows and the shared state
// they draw with (not from the settings that asked for them).
#include <wx/menu.h>

#include <cstdio>
#include <string>

#include "app/listing_signal.h"
#include "app/ui/vexa_menu_listing.h"
#include "app/ui/vexa_mw.h"
#include "automap/ui/vexa_automap_frame.h"
#include "automap/ui/vexa_automap_window.h"
#include "config/tolvik_config.h"
#include "core/vexa_string_buffer.h"
#include "display/ui/vexa_channel_window_pane.h"
#include "display/ui/vexa_direction_buttons_window.h"
#include "display/ui/vexa_embedded_window.h"
#include "display/ui/vexa_find_bar.h"
#include "display/ui/vexa_fkey_manager_window.h"
#include "display/ui/vexa_group_display_window.h"
#include "display/ui/vexa_hint_buttons_window.h"
#include "display/ui/vexa_input_window.h"
#include "display/ui/vexa_popup_bar_window.h"
#include "display/ui/vexa_shared_fonts.h"
#include "display/ui/vexa_status_bar_window.h"
#include "display/ui/vexa_status_display_window.h"
#include "display/ui/vexa_textctrl_window.h"
#include "display/vexa_ansi_palette.h"
#include "display/vexa_background_theme.h"
#include "display/vexa_button_theme.h"
#include "display/vexa_channel_window.h"
#include "display/vexa_main_ansi_display.h"

namespace {

// Four integers joined by single spaces, e.g. "5 10 640 480" for x 5, y 10, width 640 and height
// 480.
std::string rect_text(int x, int y, int w, int h) {
  return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " + std::to_string(h);
}

// "  <name> shown|hidden x y w h": shown means shown on screen, its parents too.
std::string pane_line(const char* name, const wxWindow& pane) {
  // GetRect gives the position in the parent's client area, so the numbers are relative to
  // whichever window holds the pane.
  const wxRect r = pane.GetRect();
  return std::string("  ") + name + (pane.IsShownOnScreen() ? " shown " : " hidden ") +
         rect_text(r.x, r.y, r.width, r.height) + "\n";
}

// Two-space indent, the name, the description in single quotes, the size, and " compact" only when
// the font reports compact.
std::string font_line(const char* name, vexa_shared_font& font) {
  vexa_string_buffer description;
  int size = 0;
  font.describe(description, &size);
  return std::string("  ") + name + " '" + description.text() + "' " + std::to_string(size) +
         (font.compact() ? " compact" : "") + "\n";
}

}  // namespace

// Builds one line per item in a fixed order between "window state" and "end window state", so a
// test can read it line by line; flags go through to_string and print as integers.
std::string vexa_mw::describe_state() {
  std::string out = "window state\n";
  out += "  login_state " + std::to_string(tick_.login_state()) + "\n";
  out += pane_line("main_display", *main_display_);
  out += "  main_scrollbar " + std::to_string(main_text_->scrollbar_shown()) + "\n";
  out += "  main_scroll_locked " + std::to_string(main_text_->scroll_locked()) + "\n";
  // IsShown reports the bar's widget, while is_open decides whether the match count and the
  // searched view follow on the same line; the newline comes only after both.
  out += std::string("  find_bar ") + (find_bar_->IsShown() ? "shown" : "hidden");
  if (find_bar_->is_open()) {
    // searching(*main_text_) tells a search of the main display apart from one of a channel tab.
    out += " '" + find_bar_->count_text() + "' " + (find_bar_->searching(*main_text_) ? "main_display" : "channel_tab");
  }
  out += "\n";
  out += pane_line("input_window", *input_window_);
  // The input line's two switches are read as the input window's editor reports them.
  const vexa_command_line_keys& keys = input_window_->editor();
  out += "  input keypad_walking " + std::to_string(keys.keypad_walking()) + " pushthrough " +
         std::to_string(keys.pushthrough()) + "\n";
  out += pane_line("status_display", *status_display_);
  out += pane_line("status_bar", *status_bar_);
  out += pane_line("group_display", *group_display_);
  out += pane_line("direction_buttons", *direction_buttons_);
  out += "  direction_exits " + std::to_string(direction_buttons_->buttons().exits_shown()) + "\n";
  out += pane_line("hint_buttons", *hint_buttons_);
  out += pane_line("fkey_buttons", *fkey_buttons_);
  out += "  fkey_descriptions " + std::to_string(fkey_buttons_->keys().described_keys()) + "\n";
  out += pane_line("popup_buttons", *popup_bar_);
  // The channel window is read from its channel object's own shown flag and rectangle rather than
  // through pane_line, so its shown is not IsShownOnScreen.
  const vexa_channel_window& channels = channel_window_->channels();
  out += std::string("  channel_window ") + (channels.shown() ? "shown " : "hidden ") +
         rect_text(channels.x(), channels.y(), channels.w(), channels.h()) + "\n";
  // The automap counts as in_frame only while its parent is the automap frame; any other parent is
  // reported as docked.
  const bool in_frame = automap_display_->GetParent() == automap_frame_;
  out += pane_line(in_frame ? "automap in_frame" : "automap docked", *automap_display_);
  // Only the frame's client size is listed, not its position.
  const wxSize frame = automap_frame_->GetClientSize();
  out += std::string("  automap_frame ") + (automap_frame_->IsShown() ? "shown " : "hidden ") +
         std::to_string(frame.GetWidth()) + " " + std::to_string(frame.GetHeight()) + "\n";
  out += font_line("text_font", shared_text_font());
  out += font_line("ui_font", shared_ui_font());
  // Themes, background pattern and palette are printed as their numeric indexes.
  out += "  themes buttons " + std::to_string(current_button_theme().index) + " background " +
         std::to_string(current_background_theme().index) + " style " +
         std::to_string(current_background_pattern()) + " palette " + std::to_string(active_palette_id()) + "\n";
  // Tooltips are folded to 0 or 1, while url_hotlinking's value is printed as it comes.
  out += "  url_detection " + std::to_string(vexa_textctrl::url_hotlinking()) + " tooltips " +
         std::to_string(vexa_embedded_window::tooltips_on() ? 1 : 0) + "\n";
  out += "end window state\n";
  return out;
}

// Asked for by SIGUSR1: the menu bar, the window's state, then what screen
// readers find.
void vexa_mw::print_listings_if_asked() {
  // Returns at once unless a listing request is pending, so the call prints nothing until a
  // request is taken.
  if (!take_listing_request()) return;
  // Menu bar, window state and accessibility listing go to stdout in that order, and fflush pushes
  // them out at once even when stdout is a fully buffered pipe.
  fputs(describe_menu_bar(*menus_.bar).c_str(), stdout);
  fputs(describe_state().c_str(), stdout);
  fputs(describe_accessibility().c_str(), stdout);
  fflush(stdout);
}
