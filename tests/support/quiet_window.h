// A main window that ignores everything the network side hands it; a fake
// that watches only a few calls derives from it and overrides those. Header
// only, like the recording window.
#pragma once

#include "net/vexa_mw_interface.h"

// Every override has an empty body, so any call returns at once and leaves nothing behind; the
// arguments are unnamed because none is read, and pointer arguments are never dereferenced. A fake
// derived from this class overrides only the calls its test checks, and every other call from the
// network side lands here and is dropped.
class quiet_window : public vexa_mw_interface {
 public:
  // The begin, add and end calls for received text are each ignored separately, so a derived fake
  // may override any one of them alone.
  void begin_received_text() override {}
  void add_received_text(const char*, int) override {}
  void end_received_text() override {}
  void process_tagged_data(const char*, const char*, int) override {}
  void set_hidden_input() override {}
  void clear_hidden_input() override {}
  void ring_bell() override {}
  void process_rx_kv_pair(const char*, const char*, int) override {}
  // The packet handlers take their messages by const reference and do not read them.
  void audio_playout(const vexa_client_rpc::audio_playout_data&) override {}
  void channel_send(const vexa_client_rpc::channel_send_data&) override {}
  void enemy_hp(const tolvik_rpc::enemy_hp_data&) override {}
  void hpbar(const tolvik_rpc::hpbar_data&) override {}
  void icon_bar(const tolvik_rpc::icon_bar_data&) override {}
  void popup_window_create(const tolvik_rpc::popup_window&) override {}
  void room_terrain_metadata(const tolvik_rpc::room_terrain_metadata&) override {}
  void sky_and_time(const tolvik_rpc::sky_and_time&) override {}
  // The main display calls draw nothing, so text written through them is lost unless a derived
  // fake overrides them.
  void main_display_scroll_to_end() override {}
  void main_display_reset_attrs() override {}
  void main_display_set_attrs(int, int) override {}
  void main_display_write(const char*) override {}
  void main_display_refresh() override {}
  void use_history(const char*) override {}
  void set_login_state(int) override {}
  void set_title(const char*) override {}
  void reset_character_panes() override {}
  void show_connect_hints() override {}
  void set_lag(int) override {}
  void request_layout() override {}
  // Pane updates such as vitals, enemy, icons and time are dropped, so the network side runs
  // without any panes.
  void set_vitals(int, int, int, int, int, int) override {}
  void set_enemy(const char*, int) override {}
  void set_exp(const char*) override {}
  void set_icons(const int*, int) override {}
  void set_time_and_sky(const char*, int, int, int, int, int) override {}
  void update_group(const char*, int) override {}
  void append_output(const char*) override {}
  void unappend_output() override {}
  void divert_output(const char*) override {}
  void undivert_output() override {}
  // Button setup calls are ignored, so no button state exists to reset between tests.
  void setup_fkey_button(const char*, const char*) override {}
  void setup_hint_button(const char*, const char*) override {}
  void reset_hint_buttons() override {}
  void set_direction_buttons_enabled(int) override {}
  void set_exits(int) override {}
  // Automap blocks are dropped rather than queued, so no map data accumulates however long a test
  // runs.
  void queue_automap_block(const char*, int) override {}
  void set_automap_area(const char*) override {}
  void automap_wall_bump(int) override {}
  void set_automap_combat(int) override {}
  void colorflash(const char*) override {}
  void config_cmd_process(const char*) override {}
  void apply_automap_display() override {}
  void enable_fkey_buttons() override {}
  void show_status_bar(int) override {}
  void show_sky_display(int) override {}
  void show_status_display(int) override {}
  void set_status_display_flags(int, int, int) override {}
};
