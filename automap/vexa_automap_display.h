// The automap pane as the main window shows it: a title row (the area name,
// "  Map  " when logged out, "Combat!" in a fight) over the map, inside a
// border in the button theme's accent colour that can flash. The map is the
// renderer's, in its own P x P window at (1, 22); the pane is (P + 2) x (P + 23).
#pragma once

#include <string>

#include "automap/vexa_automap_renderer.h"
#include "automap/vexa_automap_view.h"
#include "core/vexa_frame_blink.h"

class vexa_font;

class vexa_automap_display {
 public:
  static constexpr int kMapX = 1;
  static constexpr int kMapY = 22;
  static constexpr int kFlashTicks = vexa_frame_blink::kTicks;
  static constexpr int kFlashTickMs = vexa_frame_blink::kTickMs;

  // The view outlives the display.
  vexa_automap_display(vexa_automap_view& view, int cell_size);
  ~vexa_automap_display();
  vexa_automap_display(const vexa_automap_display&) = delete;
  vexa_automap_display& operator=(const vexa_automap_display&) = delete;

  static int width_for(int cell_size) { return vexa_automap_renderer::pane_size_for(cell_size) + 2; }
  static int height_for(int cell_size) { return vexa_automap_renderer::pane_size_for(cell_size) + 23; }
  int width() const { return width_for(map_.cell_size()); }
  int height() const { return height_for(map_.cell_size()); }

  vexa_automap_renderer& map() { return map_; }
  const vexa_automap_renderer& map() const { return map_; }

  // "areaname": null shows "(null)", as the server meant nothing.
  void set_area_name(const char* name);
  void set_combat(bool combat);
  // The server's "config automap flash": the pane shows and its border
  // blinks white and black for 20 ticks of 200 ms.
  void flash();
  // On disconnect: out of combat, no title, an empty map.
  void clear();

  // The title row and the border; the map's window covers the rest.
  void render(vexa_bitmap& bitmap, const vexa_font& font, const vexa_color& accent) const;

  const std::string& area_name() const { return area_name_; }
  bool combat() const { return combat_; }

 private:

  static void blink_changed(void* self);
  void render_title(vexa_bitmap& bitmap, const vexa_font& font) const;

  vexa_automap_view& view_;
  vexa_automap_renderer map_;
  std::string area_name_;
  bool combat_ = false;
  vexa_frame_blink blink_{&vexa_automap_display::blink_changed, this};
};
