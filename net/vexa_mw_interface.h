// The main window as the network side sees it: everything the sockets, the
// text stream parser and the RPC packet handlers hand up, and the few window
// operations the connection manager needs. The main window implements it;
// the tests use a recording implementation.
#pragma once

namespace vexa_client_rpc {
class audio_playout_data;
class channel_send_data;
}  // namespace vexa_client_rpc

namespace tolvik_rpc {
class enemy_hp_data;
class hpbar_data;
class icon_bar_data;
class popup_window;
class room_terrain_metadata;
class sky_and_time;
}  // namespace tolvik_rpc

class vexa_mw_interface {
 public:
  vexa_mw_interface() = default;
  vexa_mw_interface(const vexa_mw_interface&) = delete;
  vexa_mw_interface& operator=(const vexa_mw_interface&) = delete;
  virtual ~vexa_mw_interface() = default;

  // Game text, from the text stream parser. Bytes are not terminated and
  // keep their ANSI escapes.
  virtual void begin_received_text() = 0;
  virtual void add_received_text(const char* bytes, int length) = 0;
  virtual void end_received_text() = 0;
  virtual void process_tagged_data(const char* tag, const char* data, int length) = 0;
  virtual void set_hidden_input() = 0;
  virtual void clear_hidden_input() = 0;
  virtual void ring_bell() = 0;

  // Key/value events (value null when empty) and the packets of the RPC
  // connection, one entry per kind.
  virtual void process_rx_kv_pair(const char* key, const char* value, int number) = 0;
  virtual void audio_playout(const vexa_client_rpc::audio_playout_data& packet) = 0;
  virtual void channel_send(const vexa_client_rpc::channel_send_data& packet) = 0;
  virtual void enemy_hp(const tolvik_rpc::enemy_hp_data& packet) = 0;
  virtual void hpbar(const tolvik_rpc::hpbar_data& packet) = 0;
  virtual void icon_bar(const tolvik_rpc::icon_bar_data& packet) = 0;
  virtual void popup_window_create(const tolvik_rpc::popup_window& packet) = 0;
  virtual void room_terrain_metadata(const tolvik_rpc::room_terrain_metadata& packet) = 0;
  virtual void sky_and_time(const tolvik_rpc::sky_and_time& packet) = 0;

  // The main display: show its newest line, colours, text, repaint.
  virtual void main_display_scroll_to_end() = 0;
  virtual void main_display_reset_attrs() = 0;
  virtual void main_display_set_attrs(int bold, int color) = 0;
  virtual void main_display_write(const char* text) = 0;
  virtual void main_display_refresh() = 0;

  // Session state of the window.
  virtual void use_history(const char* name) = 0;
  virtual void set_login_state(int state) = 0;
  virtual void set_title(const char* title) = 0;
  // The function-key buttons, status bar (lag 0), status display, group
  // display, command buttons, automap and popups return to their
  // not-logged-in look.
  virtual void reset_character_panes() = 0;
  // The hint buttons of a disconnected client: "Connect" and "Quit".
  virtual void show_connect_hints() = 0;
  virtual void set_lag(int ms) = 0;  // the status bar's lag field, repainted
  virtual void request_layout() = 0;

  // The panes the server feeds, by the operation each pane offers.
  // Gauges: vitals in packet order; a null or empty name means no enemy.
  virtual void set_vitals(int hp, int hp_max, int mana, int mana_max, int move, int move_max) = 0;
  virtual void set_enemy(const char* name, int percent) = 0;
  // The "xpp" tag's text: up to eight blank-separated amounts.
  virtual void set_exp(const char* list) = 0;
  // Status bar: the icon flags in packet order; the time text and the sky.
  virtual void set_icons(const int* shown, int count) = 0;
  virtual void set_time_and_sky(const char* time_text, int outside, int sky_visible, int overcast, int fourth,
                                int minute) = 0;
  // The group display parses the update text itself.
  virtual void update_group(const char* text, int length) = 0;
  // Game text into a popup's display: added after what it shows (append) or
  // in its place once the divert ends; back to the main display after.
  virtual void append_output(const char* popup_name) = 0;
  virtual void unappend_output() = 0;
  virtual void divert_output(const char* popup_name) = 0;
  virtual void undivert_output() = 0;
  // Buttons: the whole tag ("bf3", "b2", "b2t") and its text.
  virtual void setup_fkey_button(const char* tag, const char* text) = 0;
  virtual void setup_hint_button(const char* tag, const char* text) = 0;
  virtual void reset_hint_buttons() = 0;
  virtual void set_direction_buttons_enabled(int enabled) = 0;
  // The room's exits: the direction buttons and the automap.
  virtual void set_exits(int mask) = 0;
  // The automap: a "map" block (not terminated), the area's name (null for
  // none), a refused move's direction and the combat mark.
  virtual void queue_automap_block(const char* data, int length) = 0;
  virtual void set_automap_area(const char* name) = 0;
  virtual void automap_wall_bump(int direction) = 0;
  virtual void set_automap_combat(int combat) = 0;
  // The server's colour flash of the current output display: the flash's
  // arguments, never empty.
  virtual void colorflash(const char* arguments) = 0;

  // The server's "config" commands: panes switched on or off, or flashed.
  virtual void config_cmd_process(const char* text) = 0;

  // What login shows, each from its setting.
  virtual void apply_automap_display() = 0;  // the automap and its menu entries
  virtual void enable_fkey_buttons() = 0;
  virtual void show_status_bar(int shown) = 0;
  virtual void show_sky_display(int shown) = 0;
  virtual void show_status_display(int shown) = 0;
  virtual void set_status_display_flags(int enemy_bar, int exp_bar, int hp_bars) = 0;
};
