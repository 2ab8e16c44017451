// Find in the scrollback on the main window: which display the find bar
// searches and where the bar goes.
#include <algorithm>

#include "app/ui/vexa_mw.h"
#include "display/ui/vexa_channel_window_pane.h"
#include "display/ui/vexa_find_bar.h"
#include "display/vexa_channel_window.h"
#include "display/vexa_main_ansi_display.h"

// The panes take no keyboard focus of their own (it stays on the input
// line), so a channel tab under the pointer counts as one in focus.
void vexa_mw::open_find() {
  vexa_textctrl* pane = main_text_;
  wxPoint pointer;
  if (channel_window_->holds(wxWindow::FindFocus()) || channel_window_->holds(wxFindWindowAtPointer(pointer))) {
    if (vexa_channel_display* tab = channels().current_display()) pane = tab;
  }
  // Laid out first: a display's new size lets go of its scroll lock.
  if (!find_bar_->IsShown()) {
    find_bar_->Show();
    layout();
  }
  find_bar_->open(*pane);
}

void vexa_mw::find_bar_closed() {
  layout();
  focus_input_line();
}

vexa_pane_placement vexa_mw::place_find_bar(vexa_pane_placement main_display) {
  if (!find_bar_->IsShown() || !main_display.placed) return main_display;
  const int height = std::min(find_bar_->bar_height(), main_display.rect.h - 1);
  main_display.rect.h -= height;
  find_bar_->SetSize(main_display.rect.x, main_display.rect.y + main_display.rect.h, main_display.rect.w, height);
  return main_display;
}
