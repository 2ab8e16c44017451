/*
 * Connects the gauge display to its window by passing it the size, the UI font and the pointer
 * position, then showing its rendered pixels and tooltips.
 */
#include "display/ui/vexa_status_display_window.h"

#include "display/ui/vexa_shared_fonts.h"

vexa_status_display_window::vexa_status_display_window(wxWindow* parent, vexa_status_display_host& host)
    : vexa_embedded_window(parent, wxID_ANY, "main status display", wxDefaultPosition, wxSize(20, 20)),
      gauges_(*this, host) {
  // The gauges start on the UI font's glyphs, and ui_font_changed() hands them the rebuilt ones.
  gauges_.set_font(shared_ui_font().glyphs());
  Bind(wxEVT_MOTION, &vexa_status_display_window::on_motion, this);
}

void vexa_status_display_window::on_resize(int) {
  const wxSize size = GetClientSize();
  gauges_.on_resize(size.GetWidth(), size.GetHeight());
}

void vexa_status_display_window::render(vexa_bitmap& bitmap) { gauges_.render(bitmap); }

void vexa_status_display_window::ui_font_changed() { gauges_.set_font(shared_ui_font().glyphs()); }

void vexa_status_display_window::on_motion(wxMouseEvent& event) {
  event.Skip();
  // Setting the same tooltip again at every motion would make it flicker.
  const wchar_t* tooltip = gauges_.tooltip_at(event.GetX(), event.GetY());
  // Compared by address, so a repeat of the same stored text leaves the tooltip as it is.
  if (tooltip == tooltip_shown_) return;
  tooltip_shown_ = tooltip;
  set_tooltip(tooltip);
}
