/*
 * The automap pane as two embedded windows. The outer one paints the title row and border through
 * the display model; an inner child at the map's offset paints the renderer and passes pointer
 * events to it. The model calls back through the view interface, and a repaint request refreshes
 * both windows. A cell size change resizes the child, then the outer window, then reports the new
 * size to the owner.
 */
#include "automap/ui/vexa_automap_window.h"

#include <wx/event.h>

#include "display/ui/vexa_shared_fonts.h"
#include "display/vexa_button_theme.h"

// The map: paints the renderer and hands it the pointer.
class vexa_automap_map_window : public vexa_embedded_window {
 public:
  vexa_automap_map_window(wxWindow* parent, vexa_automap_renderer& map)
      : vexa_embedded_window(parent, wxID_ANY, "automap map",
                             wxPoint(vexa_automap_display::kMapX, vexa_automap_display::kMapY),
                             wxSize(map.pane_size(), map.pane_size())),
        map_(map) {
    // Entering also sends a move, so the renderer has the pointer's position before any motion
    // event arrives.
    Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent& e) {
      // Skip lets the event go on to other handlers as well; each mouse handler here does the
      // same.
      e.Skip();
      map_.mouse_enter();
      map_.mouse_move(e.GetX(), e.GetY());
    });
    Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
      e.Skip();
      map_.mouse_leave();
    });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
      e.Skip();
      map_.mouse_move(e.GetX(), e.GetY());
    });
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
      e.Skip();
      map_.mouse_click(e.GetX(), e.GetY());
    });
  }

  // The flag is cleared before painting, so a request made after this paint starts schedules a
  // fresh refresh.
  void render(vexa_bitmap& bitmap) override {
    repaint_pending_ = false;
    map_.render(bitmap, shared_ui_font().glyphs());
  }

  // Requests coalesce: while a refresh is pending, further calls do nothing until render clears
  // the flag.
  void request_repaint() {
    if (repaint_pending_) return;
    repaint_pending_ = true;
    refresh();
  }

 private:
  vexa_automap_renderer& map_;
  bool repaint_pending_ = false;
};

// The window is sized from the clamped cell size. Members are built in declaration order, so
// display_ exists before map_window_ takes its renderer.
vexa_automap_window::vexa_automap_window(wxWindow* parent, const wxString& name, vexa_automap_owner& owner,
                                         int cell_size)
    : vexa_embedded_window(parent, wxID_ANY, name, wxDefaultPosition,
                           wxSize(vexa_automap_display::width_for(vexa_automap_renderer::clamp_cell_size(cell_size)),
                                  vexa_automap_display::height_for(vexa_automap_renderer::clamp_cell_size(cell_size)))),
      owner_(owner),
      display_(*this, cell_size),
      map_window_(new vexa_automap_map_window(this, display_.map())) {}

void vexa_automap_window::render(vexa_bitmap& bitmap) {
  display_.render(bitmap, shared_ui_font().glyphs(), current_button_theme()[kAccent]);
}

// The title row and the map repaint together: a setter of either may have
// changed what both show (logging in, combat, a new block).
void vexa_automap_window::request_repaint() { refresh_both(); }

void vexa_automap_window::refresh_both() {
  refresh();
  map_window_->request_repaint();
}

// The child is moved and sized first, then the outer window takes the display's new size, and only
// then is the owner told, so it stores and lays out a pane that already has its final size.
void vexa_automap_window::cell_size_changed(int cell_size) {
  const int side = vexa_automap_renderer::pane_size_for(cell_size);
  map_window_->set_position_and_size(vexa_automap_display::kMapX, vexa_automap_display::kMapY, side, side);
  set_size(display_.width(), display_.height());
  refresh_both();
  owner_.automap_size_changed(cell_size);
}
