/*
 * Links toolkit events to a toolkit-free button group: mouse and leave events are translated and
 * forwarded, a paint asks the group to render, and repaint requests are merged through a pending
 * flag that the next render clears. Until set_group is called there is no group, so every handler
 * checks for null first.
 */
#include "display/ui/vexa_button_pane_window.h"

#include "display/ui/vexa_shared_fonts.h"
#include "display/ui/vexa_wx_mouse_event.h"
#include "display/vexa_button_group.h"

vexa_button_pane_window::vexa_button_pane_window(wxWindow* parent, const wxString& name, const wxSize& size)
    : vexa_embedded_window(parent, wxID_ANY, name, wxDefaultPosition, size) {
  // Right and middle releases are not among these, so the group never hears of them.
  for (const wxEventTypeTag<wxMouseEvent>& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN,
                                                   wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_MOTION}) {
    Bind(type, &vexa_button_pane_window::on_mouse, this);
  }
  Bind(wxEVT_LEAVE_WINDOW, &vexa_button_pane_window::on_leave, this);
}

void vexa_button_pane_window::set_group(vexa_button_group& group) {
  group_ = &group;
  // A newly set group is laid out to the current client size and given the UI font at once, rather
  // than waiting for the next size or font event.
  on_resize(1);
  ui_font_changed();
}

void vexa_button_pane_window::on_resize(int) {
  if (!group_) return;
  const wxSize size = GetClientSize();
  group_->on_resize(size.GetWidth(), size.GetHeight());
}

void vexa_button_pane_window::render(vexa_bitmap& bitmap) {
  // Cleared before rendering, so a repaint request made during the render schedules another paint.
  repaint_pending_ = false;
  if (group_) {
    group_->render(bitmap);
  } else {
    vexa_embedded_window::render(bitmap);
  }
}

void vexa_button_pane_window::theme_changed() {
  if (group_) group_->theme_changed();
}

void vexa_button_pane_window::ui_font_changed() {
  if (!group_) return;
  group_->set_font(&shared_ui_font().glyphs());
  group_->ui_font_changed();
}

void vexa_button_pane_window::request_repaint() {
  if (repaint_pending_) return;
  repaint_pending_ = true;
  Refresh(false);
}

void vexa_button_pane_window::on_mouse(wxMouseEvent& event) {
  // Skipped so the toolkit still does its own handling of the event.
  event.Skip();
  if (!group_) return;
  const vexa_mouse_event mouse = to_vexa_mouse_event(event);
  group_->mouse(mouse);
  show_tooltip_at(mouse.x, mouse.y);
}

void vexa_button_pane_window::on_leave(wxMouseEvent& event) {
  event.Skip();
  if (group_) group_->pointer_left();
}

void vexa_button_pane_window::show_tooltip_at(int x, int y) {
  const std::string tooltip = group_->tooltip_at(x, y);
  // The tooltip is reset only when the text under the pointer changes, so motion within one button
  // leaves it alone; an empty text clears it.
  if (tooltip == tooltip_) return;
  tooltip_ = tooltip;
  set_tooltip(tooltip.empty() ? nullptr : wxString(tooltip).wc_str());
}
