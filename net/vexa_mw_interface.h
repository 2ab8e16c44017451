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
  virtual void clear_hint_buttons() = 0;
  virtual void add_hint_button(const char* label, const char* command, const char* hint) = 0;
  virtual void set_lag(int ms) = 0;  // the status bar's lag field, repainted
  virtual void request_layout() = 0;
};
