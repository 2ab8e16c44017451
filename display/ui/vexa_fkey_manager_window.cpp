/*
 * Builds the function-key pane and rebuilds its smaller label font from the shared UI font
 * whenever that font changes.
 */
#include "display/ui/vexa_fkey_manager_window.h"

#include <algorithm>

#include "display/ui/vexa_shared_fonts.h"
#include "display/ui/vexa_wx_glyph_source.h"

vexa_fkey_manager_window::vexa_fkey_manager_window(wxWindow* parent, vexa_button_actions& actions)
    : vexa_button_pane_window(parent, "fkeyButtons", wxSize(1, 1)), keys_(*this, actions) {
  set_group(keys_);
}

vexa_fkey_manager_window::~vexa_fkey_manager_window() = default;

void vexa_fkey_manager_window::ui_font_changed() {
  wxFont small = shared_ui_font().font();
  // Three quarters of the UI size, floored at 1: a 9 point font gives 27 / 4 = 6 point, and a 1
  // point font gives 0, which is raised to 1.
  small.SetPointSize(std::max(1, small.GetPointSize() * 3 / 4));
  // The keys let go of the old font before it goes.
  keys_.set_fonts(nullptr, nullptr);
  small_font_ = std::make_unique<vexa_font>(vexa_wx_glyph_source(small));
  keys_.set_fonts(small_font_.get(), &shared_ui_font().glyphs());
}
