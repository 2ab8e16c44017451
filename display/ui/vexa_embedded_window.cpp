/*
 * Implements the shared pane base. Each pane adds itself to a static list when built and removes
 * itself when destroyed, which lets the static broadcasts and the tooltip switch reach every live
 * pane. The pixel buffer follows the client size through both size events and
 * set_position_and_size, and it is never smaller than 1 x 1. A paint renders into the buffer and
 * then copies it to the screen.
 */
#include "display/ui/vexa_embedded_window.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <vector>

#include "core/vexa_log.h"
#include "display/ui/vexa_screen_copy.h"

namespace {

// Every pane, so that the tooltip setting reaches all of them.
std::vector<vexa_embedded_window*>& all_panes() {
  static std::vector<vexa_embedded_window*> panes;
  return panes;
}

bool tooltips_enabled = true;

}  // namespace

// The buffer starts at the requested size, raised to at least 1 x 1, so wxDefaultSize (-1 x -1)
// still gives a valid 1 x 1 buffer.
vexa_embedded_window::vexa_embedded_window(wxWindow* parent, wxWindowID id, const wxString& name,
                                           const wxPoint& position, const wxSize& size)
    : wxWindow(parent, id, position, size, wxFULL_REPAINT_ON_RESIZE, name),
      bitmap_(std::max(size.GetWidth(), 1), std::max(size.GetHeight(), 1)) {
  // The pane paints every pixel itself: no erase before paint.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &vexa_embedded_window::on_paint, this);
  Bind(wxEVT_SIZE, &vexa_embedded_window::on_size, this);
  all_panes().push_back(this);
}

vexa_embedded_window::~vexa_embedded_window() {
  auto& panes = all_panes();
  // Removes this pane so that broadcasts never call into a destroyed window.
  panes.erase(std::remove(panes.begin(), panes.end(), this), panes.end());
}

void vexa_embedded_window::on_resize(int) {}

void vexa_embedded_window::render(vexa_bitmap& bitmap) { bitmap.Clear(vexa_color{0, 0, 0}); }

void vexa_embedded_window::ensure_bitmap_size(int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  // Reallocated only on a real change, and a new buffer does not keep the old contents.
  if (bitmap_.width() != w || bitmap_.height() != h) bitmap_ = vexa_bitmap(w, h);
}

void vexa_embedded_window::set_size(int w, int h) { set_position_and_size(-1, -1, w, h); }

void vexa_embedded_window::set_position_and_size(int x, int y, int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  const wxSize current = GetClientSize();
  // Compared against the raised size before SetSize, so on_resize learns whether the client area
  // really changes; for example, asking for 0 x 50 on a 1 x 50 pane reports 0.
  const int changed = current.GetWidth() != w || current.GetHeight() != h;
  ensure_bitmap_size(w, h);
  SetSize(x, y, w, h, wxSIZE_USE_EXISTING);
  on_resize(changed);
}

void vexa_embedded_window::set_tooltip(const wchar_t* text) {
  tooltip_ = text ? text : L"";
  apply_tooltip();
}

void vexa_embedded_window::apply_tooltip() {
  // A tooltip shows only when the global switch, the pane's own flag and a non-empty text all
  // allow it; otherwise any current one is removed.
  if (tooltips_enabled && shows_tooltips_ && !tooltip_.empty()) {
    SetToolTip(wxString(tooltip_));
  } else {
    UnsetToolTip();
  }
}

bool vexa_embedded_window::tooltips_on() { return tooltips_enabled; }

void vexa_embedded_window::set_tooltips_enabled(bool enabled) {
  tooltips_enabled = enabled;
  // Each pane applies its stored text again, so turning tooltips back on restores them without the
  // panes setting them again.
  for (vexa_embedded_window* pane : all_panes()) pane->apply_tooltip();
}

void vexa_embedded_window::broadcast_font_changed() {
  for (vexa_embedded_window* pane : all_panes()) pane->font_changed();
}

void vexa_embedded_window::broadcast_ui_font_changed() {
  for (vexa_embedded_window* pane : all_panes()) pane->ui_font_changed();
}

void vexa_embedded_window::broadcast_theme_changed() {
  for (vexa_embedded_window* pane : all_panes()) pane->theme_changed();
}

void vexa_embedded_window::on_size(wxSizeEvent& event) {
  const wxSize size = GetClientSize();
  ensure_bitmap_size(size.GetWidth(), size.GetHeight());
  // Skipped so the toolkit and any other handlers still see the size event.
  event.Skip();
}

// The scroll bar's or an overlay's repaint brings the pane a paint of the
// same area, which they hide.
void vexa_embedded_window::on_paint(wxPaintEvent&) {
  if (!IsShown() || update_hidden_by_children(*this)) return;
  wxPaintDC dc(this);
  render(bitmap_);
  // A failed copy is only logged, at log levels above 1, and the paint is not retried.
  if (!draw_pixels(dc, bitmap_, 0, 0, screen_) && log_level > 1) {
    log_printf("Error in vexa_embedded_window::on_paint(), pixel data failed?\n");
  }
}
