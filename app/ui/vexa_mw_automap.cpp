// The main window's automap: what the server tells it, its size and place,
// the "&Maps" menu, and what the map asks of the window.
#include <wx/menu.h>

#include "app/ui/vexa_mw.h"
#include "automap/ui/vexa_automap_frame.h"
#include "automap/ui/vexa_automap_window.h"
#include "audio/vexa_sound_requests.h"
#include "automap/vexa_automap_terrain.h"
#include "client_interface/tolvik_rpc_messages.pb.h"
#include "config/tolvik_config.h"

void vexa_mw::queue_automap_block(const char* data, int length) {
  automap_display_->map().queue_socket_data(data, length > 0 ? static_cast<size_t>(length) : 0);
}
void vexa_mw::set_automap_area(const char* name) { automap_display_->display().set_area_name(name); }
void vexa_mw::automap_wall_bump(int direction) { automap_display_->map().wall_bump(direction); }
void vexa_mw::set_automap_combat(int combat) { automap_display_->display().set_combat(combat != 0); }
void vexa_mw::room_terrain_metadata(const tolvik_rpc::room_terrain_metadata& packet) { set_terrain_table(packet); }

// The map shows where its setting says, docked or in its own frame; the size
// entries of the menu answer only while it shows.
void vexa_mw::apply_automap_display() {
  dock_panes();
  if (wxMenuBar* bar = GetMenuBar()) {
    const bool shown = TolvikConfig::instance().get(tolvik_setting::automap_display) != 0;
    for (int id = kMenuFirstMapSize; id <= kMenuLastMapSize; ++id) {
      if (bar->FindItem(id)) bar->Enable(id, shown);
    }
  }
}

int vexa_mw::automap_shown() { return automap_display_->IsShown() ? 1 : 0; }
void vexa_mw::show_automap(int shown) {
  TolvikConfig::instance().set(tolvik_setting::automap_display, shown);
  set_check(kMenuAutomap, shown);
  apply_automap_display();
  tick_.set_layout_dirty();
}
void vexa_mw::flash_automap() { automap_display_->display().flash(); }

void vexa_mw::set_automap_cell_size(int cell_size) { automap_display_->map().set_size(cell_size); }
void vexa_mw::step_automap_size(int step) {
  if (step > 0) {
    automap_display_->map().zoom_in();
  } else {
    automap_display_->map().zoom_out();
  }
}

// A new cell size is kept with the character and sizes the pane anew.
void vexa_mw::automap_size_changed(int cell_size) {
  TolvikConfig::instance().set(tolvik_setting::automap_size, cell_size);
  automap_display_->set_size(vexa_automap_display::width_for(cell_size), vexa_automap_display::height_for(cell_size));
  if (automap_display_->GetParent() == automap_frame_) automap_frame_->fit_to(*automap_display_);
  tick_.set_layout_dirty();
}
void vexa_mw::play_wall_bump() { ::play_wall_bump(); }
// The arrows' walk words are the client's own, but they go as buttons do.
void vexa_mw::send_automap_command(const char* command) { process_command(command, 1, command_origin::server); }
void vexa_mw::show_automap_pane() {
  if (!automap_shown()) show_automap(1);
}

