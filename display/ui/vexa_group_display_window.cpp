/*
 * Wraps the group display model in an embedded window. Updates pass the tag text to the model and
 * decide visibility, while the model calls back for repaints and height changes. Pointer motion
 * turns the row under the pointer into a tooltip. Repaint requests are merged through a flag that
 * render() clears.
 */
#include "display/ui/vexa_group_display_window.h"

#include <wx/event.h>

#include "core/utf8_wide.h"
#include "display/ui/vexa_shared_fonts.h"
#include "display/vexa_group_display_render.h"

vexa_group_display_window::vexa_group_display_window(wxWindow* parent, const wxString& name,
                                                     vexa_group_display_owner& owner)
    : vexa_embedded_window(parent, wxID_ANY, name, wxDefaultPosition, wxSize(1, 1)), owner_(owner), model_(*this) {
  Hide();
  model_.set_font(shared_ui_font().glyphs());
  Bind(wxEVT_MOTION, &vexa_group_display_window::on_motion, this);
}

int vexa_group_display_window::update(const char* text) {
  const int height_changed = model_.update(text);
  // Shown only when the model lists members and the owner's settings turn the group status display
  // on; a zero setting keeps the pane hidden even with members.
  Show(has_members() && owner_.group_display_settings().group_status_display != 0);
  return height_changed;
}

void vexa_group_display_window::clear() {
  Hide();
  model_.clear();
}

void vexa_group_display_window::render(vexa_bitmap& bitmap) {
  repaint_pending_ = false;
  render_group_display(bitmap, model_, owner_.group_display_settings());
}

void vexa_group_display_window::ui_font_changed() { model_.set_font(shared_ui_font().glyphs()); }

void vexa_group_display_window::request_repaint() {
  // While a repaint is asked for and not yet rendered, further requests do nothing until render()
  // clears the flag.
  if (repaint_pending_) return;
  repaint_pending_ = true;
  refresh();
}

// The pane takes its height at once, growing upwards in the bottom-anchored
// layout, so it never shows a cut list while the layout waits for the tick.
void vexa_group_display_window::preferred_height_changed() {
  const wxRect rect = GetRect();
  const int wanted = model_.preferred_height();
  if (rect.GetHeight() != wanted) {
    const int layout = owner_.group_display_settings().current_layout;
    const int top = vexa_group_display_top_after_resize(rect.GetY(), rect.GetHeight(), wanted, layout);
    set_position_and_size(rect.GetX(), top, rect.GetWidth(), wanted);
  }
  // The owner is asked for a layout even when the height already matched.
  owner_.group_display_wants_layout();
}

void vexa_group_display_window::on_motion(wxMouseEvent& event) {
  event.Skip();
  const std::string tooltip = model_.tooltip_at(event.GetY());
  // Only a changed text resets the tooltip; an empty text passes null instead of a string.
  if (tooltip == tooltip_) return;
  tooltip_ = tooltip;
  set_tooltip(tooltip_.empty() ? nullptr : utf8_to_wide(tooltip_).c_str());
}
