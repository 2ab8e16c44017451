// The automap pane's windows: the display (title row and border) and, inside
// it at (1, 22), the map itself, which takes the pointer. Both paint the
// toolkit-free model; the display window is its view.
#pragma once

#include "automap/vexa_automap_display.h"
#include "automap/vexa_automap_owner.h"
#include "automap/vexa_automap_view.h"
#include "display/ui/vexa_embedded_window.h"

class wxMouseEvent;
class vexa_automap_map_window;

class vexa_automap_window : public vexa_embedded_window, public vexa_automap_view {
 public:
  // The owner outlives the window.
  vexa_automap_window(wxWindow* parent, const wxString& name, vexa_automap_owner& owner, int cell_size);

  vexa_automap_display& display() { return display_; }
  vexa_automap_renderer& map() { return display_.map(); }

  // vexa_embedded_window
  void render(vexa_bitmap& bitmap) override;
  void ui_font_changed() override { refresh_both(); }
  void theme_changed() override { refresh(); }

  // vexa_automap_view
  void request_repaint() override;
  void cell_size_changed(int cell_size) override;
  void play_wall_bump() override { owner_.play_wall_bump(); }
  void send_command(const char* command) override { owner_.send_automap_command(command); }
  void show_pane() override { owner_.show_automap_pane(); }

 private:
  void refresh_both();

  vexa_automap_owner& owner_;
  vexa_automap_display display_;
  vexa_automap_map_window* map_window_;
};
