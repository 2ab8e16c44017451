/*
 * Hosts the toolkit-free channel window. The pane itself draws the tab strip. For each display the
 * model asks for, it makes a hidden text pane in the parent and records it in windows_, keyed by
 * the display's address. Placement, visibility and updates from the model are looked up through
 * that map, so calls for a display not in it do nothing. Mouse events go to the model, which also
 * supplies the tooltip, and repaint requests are merged until the next render.
 */
#include "display/ui/vexa_channel_window_pane.h"

#include "core/utf8_wide.h"
#include "display/ui/vexa_accessible.h"
#include "display/ui/vexa_shared_fonts.h"
#include "display/ui/vexa_textctrl_window.h"
#include "display/ui/vexa_wx_mouse_event.h"

vexa_channel_window_pane::vexa_channel_window_pane(wxWindow* parent, const wxString& name)
    : vexa_embedded_window(parent, wxID_ANY, name, wxDefaultPosition, wxSize(10, 10)), parent_(parent) {
  // Only left-button and motion events reach the tabs; other buttons are not bound here.
  for (const wxEventTypeTag<wxMouseEvent>& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MOTION}) {
    Bind(type, &vexa_channel_window_pane::on_mouse, this);
  }
  Bind(wxEVT_LEAVE_WINDOW, &vexa_channel_window_pane::on_leave, this);
  // The model asks for its placeholder display at once: the pane must be
  // whole by then.
  channels_ = std::make_unique<vexa_channel_window>(*this);
  // The font is set only after the model exists, since ui_font_changed forwards straight to it.
  ui_font_changed();
}

// The model goes first, with the tabs; the text panes are children of the
// parent and go with it, so they forget their tabs now.
vexa_channel_window_pane::~vexa_channel_window_pane() {
  for (const auto& pane : windows_) pane.first->set_button(nullptr);
  channels_.reset();
}

void vexa_channel_window_pane::flush_views(int max_wait_ms) {
  for (const auto& shown : windows_) shown.second->flush_view(max_wait_ms);
}

// Only the tab strip itself and the text panes still in windows_ count; the pane of a destroyed
// display no longer does.
bool vexa_channel_window_pane::holds(const wxWindow* window) const {
  if (!window) return false;
  if (window == this) return true;
  for (const auto& shown : windows_) {
    if (shown.second == window) return true;
  }
  return false;
}

void vexa_channel_window_pane::render(vexa_bitmap& bitmap) {
  repaint_pending_ = false;
  channels_->render(bitmap);
}

void vexa_channel_window_pane::ui_font_changed() { channels_->set_font(&shared_ui_font().glyphs()); }

void vexa_channel_window_pane::theme_changed() { channels_->theme_changed(); }

void vexa_channel_window_pane::request_repaint() {
  if (repaint_pending_) return;
  repaint_pending_ = true;
  refresh();
}

vexa_channel_display* vexa_channel_window_pane::create_display(const char* name, const char* tooltip) {
  // Made 1 x 1 and hidden: the model places and shows it later through place_display and
  // show_display.
  auto* window = new vexa_textctrl_window(parent_, wxString::FromUTF8(name), wxSize(1, 1));
  window->Hide();
  vexa_channel_display& display = window->make_control<vexa_channel_display>();
  window->set_tooltip(utf8_to_wide(tooltip).c_str());
  set_accessible_name(*window, name);
  // The display's address is the key every later call uses to find this window.
  windows_[&display] = window;
  return &display;
}

void vexa_channel_window_pane::destroy_display(vexa_channel_display& display) {
  vexa_textctrl_window* window = window_of(display);
  if (!window) return;
  // Erased before Destroy, so no later lookup finds a window that is being torn down.
  windows_.erase(&display);
  window->Destroy();
}

vexa_textctrl_window* vexa_channel_window_pane::window_of(vexa_channel_display& display) const {
  const auto found = windows_.find(&display);
  return found == windows_.end() ? nullptr : found->second;
}

void vexa_channel_window_pane::place_display(vexa_channel_display& display, int x, int y, int w, int h) {
  if (vexa_textctrl_window* window = window_of(display)) window->set_position_and_size(x, y, w, h);
}

void vexa_channel_window_pane::show_display(vexa_channel_display& display, bool shown) {
  if (vexa_textctrl_window* window = window_of(display)) window->Show(shown);
}

void vexa_channel_window_pane::update_display(vexa_channel_display& display) {
  if (vexa_textctrl_window* window = window_of(display)) window->flush_view(0);
}

// The tab strip is this pane itself, so placing or showing the strip moves or shows this window.
void vexa_channel_window_pane::place_tab_strip(int x, int y, int w, int h) { set_position_and_size(x, y, w, h); }

void vexa_channel_window_pane::show_tab_strip(bool shown) { Show(shown); }

void vexa_channel_window_pane::on_mouse(wxMouseEvent& event) {
  event.Skip();
  const vexa_mouse_event mouse = to_vexa_mouse_event(event);
  channels_->mouse(mouse);
  // The tooltip is set only when the text under the pointer changes, and it is cleared when that
  // text is empty.
  const std::string tooltip = channels_->tooltip_at(mouse.x, mouse.y);
  if (tooltip == tooltip_) return;
  tooltip_ = tooltip;
  set_tooltip(tooltip_.empty() ? nullptr : utf8_to_wide(tooltip_).c_str());
}

void vexa_channel_window_pane::on_leave(wxMouseEvent& event) {
  event.Skip();
  channels_->pointer_left();
}
