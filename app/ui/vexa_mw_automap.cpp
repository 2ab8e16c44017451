// The main window's automap: what the server tells it, its size and place,
// the "&Maps" menu, and what the map asks of the window.
#include <wx/menu.h>

#include "app/ui/vexa_mw.h"
#include "automap/ui/vexa_automap_frame.h"
#include "automap/ui/vexa_automap_window.h"
#include "audio/vexa_sound_requests.h"
#include "automap/vexa_automap_terrain.h"
#include "display/ui/vexa_group_display_window.h"
#include "display/ui/vexa_textctrl_window.h"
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
void vexa_mw::redock() {
  dock_panes();
  if (wxMenuBar* bar = GetMenuBar()) {
    const bool shown = TolvikConfig::instance().get(tolvik_setting::automap_display) != 0;
    for (int id = kMenuFirstMapSize; id <= kMenuLastMapSize; ++id) {
      if (bar->FindItem(id)) bar->Enable(id, shown);
    }
  }
  redraw_background();
  tick_.set_layout_dirty();
}

void vexa_mw::apply_automap_display() { redock(); }

void vexa_mw::dock_panes() {
  // A pane that changes parent may take the keyboard with it: the input
  // line keeps it.
  tick_.request_focus_reassert();
  const TolvikConfig& config = TolvikConfig::instance();
  const int layout_kind = config.get(tolvik_setting::current_layout);
  const bool shown = config.get(tolvik_setting::automap_display) != 0;
  wxWindow* side_parent = layout_kind == 1 || layout_kind == 2 ? static_cast<wxWindow*>(this) : main_display_;
  if (config.get(tolvik_setting::automap_docked)) {
    if (automap_display_->GetParent() != side_parent) automap_display_->Reparent(side_parent);
    automap_frame_->Hide();
  } else {
    if (automap_display_->GetParent() != automap_frame_) automap_display_->Reparent(automap_frame_);
    vexa_automap_display& map = automap_display_->display();
    automap_display_->set_position_and_size(0, 0, map.width(), map.height());
    automap_frame_->fit_to(map.width(), map.height());
    show_automap_frame(shown);
  }
  automap_display_->Show(shown);
  if (group_display_->GetParent() != side_parent) group_display_->Reparent(side_parent);
  group_display_->set_placement(side_parent == main_display_ ? 2 : 1);
}

// The frame floats over the main window: shown only once the main window
// shows (its first show brings the frame up too), then raised above it.
void vexa_mw::show_automap_frame(bool shown) {
  if (!shown) {
    automap_frame_->Hide();
    return;
  }
  if (!IsShown()) return;
  automap_frame_->Show();
  automap_frame_->Raise();
  automap_frame_->Refresh();
}

void vexa_mw::on_show(wxShowEvent& event) {
  event.Skip();
  if (!event.IsShown() || !constructed_ || TolvikConfig::instance().get(tolvik_setting::automap_docked)) return;
  show_automap_frame(TolvikConfig::instance().get(tolvik_setting::automap_display) != 0);
}

int vexa_mw::automap_shown() { return TolvikConfig::instance().get(tolvik_setting::automap_display) ? 1 : 0; }
// The setting marks its entry and redocks the map itself.
void vexa_mw::show_automap(int shown) { TolvikConfig::instance().set(tolvik_setting::automap_display, shown); }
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
  if (automap_display_->GetParent() == automap_frame_) {
    automap_frame_->fit_to(automap_display_->display().width(), automap_display_->display().height());
  }
  tick_.set_layout_dirty();
}
void vexa_mw::play_wall_bump() { ::play_wall_bump(); }
// The arrows' walk words are the client's own, but they go as buttons do.
void vexa_mw::send_automap_command(const char* command) { process_command(command, 1, command_origin::server); }
void vexa_mw::show_automap_pane() {
  if (!automap_shown()) show_automap(1);
}

