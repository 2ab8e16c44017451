/*
 * Connects the status bar model to its window. Size, the UI font, clicks and pointer motion go to
 * the bar, and the bar's pixels and tooltip texts come back to the window.
 */
#include "display/ui/vexa_status_bar_window.h"

#include "display/ui/vexa_shared_fonts.h"

vexa_status_bar_window::vexa_status_bar_window(wxWindow* parent, vexa_status_bar_owner& owner)
    : vexa_embedded_window(parent, wxID_ANY, "main status bar", wxDefaultPosition, wxSize(20, 20)),
      bar_(*this, owner) {
  bar_.set_font(shared_ui_font().glyphs());
  Bind(wxEVT_LEFT_DOWN, &vexa_status_bar_window::on_left_down, this);
  Bind(wxEVT_MOTION, &vexa_status_bar_window::on_motion, this);
}

void vexa_status_bar_window::on_resize(int) {
  const wxSize size = GetClientSize();
  bar_.on_resize(size.GetWidth(), size.GetHeight());
}

void vexa_status_bar_window::render(vexa_bitmap& bitmap) { bar_.render(bitmap); }

void vexa_status_bar_window::ui_font_changed() { bar_.set_font(shared_ui_font().glyphs()); }

void vexa_status_bar_window::on_left_down(wxMouseEvent& event) {
  event.Skip();
  // Only the x coordinate picks what was clicked.
  bar_.left_click(event.GetX());
}

void vexa_status_bar_window::on_motion(wxMouseEvent& event) {
  event.Skip();
  // Setting the same tooltip again at every motion would make it flicker.
  const wchar_t* tooltip = bar_.tooltip_at(event.GetX(), event.GetY());
  // Texts are compared by address, not content, because the bar hands back its own stored strings,
  // so the same text keeps the same pointer.
  if (tooltip == tooltip_shown_) return;
  tooltip_shown_ = tooltip;
  set_tooltip(tooltip);
}
