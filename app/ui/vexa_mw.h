// The one main window: it owns the panes and the game connection, lays the
// panes out from the active settings, draws the background and the logo
// where no pane covers it, and runs the 20 ms tick. The network side and the
// settings reach it through their interfaces.
#pragma once

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/timer.h>

#include <array>
#include <memory>
#include <string>

#include "app/config_cmd_process.h"
#include "app/file_menu.h"
#include "app/maps_menu.h"
#include "app/themes_menu.h"
#include "app/main_window_hooks.h"
#include "app/main_window_tick.h"
#include "app/process_command.h"
#include "app/session_log_control.h"
#include "app/ui/vexa_frame.h"
#include "app/ui/vexa_notify_timer.h"
#include "app/vexa_pane_placement.h"
#include "automap/vexa_automap_owner.h"
#include "config/tolvik_config_effects.h"
#include "display/vexa_background_bitmap.h"
#include "app/popup_geometry_settings.h"
#include "app/ui/vexa_mw_menu_bar.h"
#include "display/vexa_main_ansi_display.h"
#include "display/vexa_output_router.h"
#include "display/vexa_popup_menu.h"
#include "display/vexa_group_display_owner.h"
#include "display/vexa_status_bar_owner.h"
#include "display/tolvik_command_line_actions.h"
#include "net/vexa_mw_interface.h"

class game_connection;
class game_speech;
class speech_output;
class vexa_automap_frame;
class vexa_automap_window;
class vexa_channel_window;
class vexa_channel_window_pane;
class vexa_popup_bar_window;
class vexa_popup_manager;
class vexa_embedded_window;
class vexa_direction_buttons_window;
class vexa_find_bar;
class vexa_fkey_manager_window;
class vexa_group_display_window;
class vexa_hint_buttons_window;
class vexa_logoff_dialog;
class vexa_mw_button_actions;
class vexa_input_window;
class vexa_mw_input_actions;
class vexa_status_bar_window;
class vexa_status_display_settings;
class vexa_status_display_window;
class vexa_scrollback_review;
class vexa_textctrl_window;
struct vexa_mw_layout;
struct vexa_mw_layout_input;

class vexa_mw : public vexa_frame,
                public vexa_mw_interface,
                public main_window_hooks,
                public tolvik_config_effects,
                public process_command_target,
                public config_cmd_target,
                public vexa_main_ansi_display_owner,
                public vexa_status_bar_owner,
                public vexa_group_display_owner,
                public vexa_popup_menu_view,
                public vexa_automap_owner,
                public maps_menu_target,
                public themes_menu_target,
                public file_menu_target,
                public session_log_notices {
 public:
  static constexpr int kAutosaveTimerId = 114;
  static constexpr int kAutosaveMs = 300000;
  static constexpr int kMainDisplayMaxWaitMs = 100;

  vexa_mw(const wxString& title, const wxPoint& position, const wxSize& size);
  ~vexa_mw() override;

  // The one main window of the process; null before and after it lives.
  static vexa_mw* instance();

  main_window_tick& tick() { return tick_; }
  vexa_channel_window& channels();
  vexa_popup_manager& popups();
  game_connection& connection() { return *connection_; }

  // After a click in a pane: the keyboard focus goes back to the input line
  // when the pane belongs to the main window (0 for one in another frame).
  int transfer_focus_main(wxWindow* window);

  // Every line meant for the game comes here (echo: typed or clicked).
  int process_command(const char* text, int echo, command_origin origin);

  // What the window shows, one line a pane or switch (for the window tests).
  std::string describe_state();
  // The panes' names and roles as screen readers find them (the same).
  std::string describe_accessibility();

  // Speech: a popup just opened, a reading key, a channel tab key.
  void popup_opened(const char* name, const char* title);
  void reading_key(tolvik_reading_key key);
  void step_channel_tab(int step);

  // Where the panes go, from the client size and the active settings.
  void layout();
  void redraw_background();

  // vexa_mw_interface
  void begin_received_text() override;
  void add_received_text(const char* bytes, int length) override;
  void end_received_text() override;
  void process_tagged_data(const char* tag, const char* data, int length) override;
  void set_hidden_input() override;
  void clear_hidden_input() override;
  void ring_bell() override;
  void process_rx_kv_pair(const char* key, const char* value, int number) override;
  void audio_playout(const vexa_client_rpc::audio_playout_data& packet) override;
  void channel_send(const vexa_client_rpc::channel_send_data& packet) override;
  void enemy_hp(const tolvik_rpc::enemy_hp_data& packet) override;
  void hpbar(const tolvik_rpc::hpbar_data& packet) override;
  void icon_bar(const tolvik_rpc::icon_bar_data& packet) override;
  void popup_window_create(const tolvik_rpc::popup_window& packet) override;
  void room_terrain_metadata(const tolvik_rpc::room_terrain_metadata& packet) override;
  void sky_and_time(const tolvik_rpc::sky_and_time& packet) override;
  void main_display_scroll_to_end() override;
  void main_display_reset_attrs() override;
  void main_display_set_attrs(int bold, int color) override;
  void main_display_write(const char* text) override;
  void main_display_refresh() override;
  void use_history(const char* name) override;
  void set_login_state(int state) override;
  void set_title(const char* title) override;
  void reset_character_panes() override;
  void show_connect_hints() override;
  void set_lag(int ms) override;
  void request_layout() override;
  void set_vitals(int hp, int hp_max, int mana, int mana_max, int move, int move_max) override;
  void set_enemy(const char* name, int percent) override;
  void set_exp(const char* list) override;
  void set_icons(const int* shown, int count) override;
  void set_time_and_sky(const char* time_text, int outside, int sky_visible, int overcast, int fourth,
                        int minute) override;
  void update_group(const char* text, int length) override;
  void append_output(const char* popup_name) override;
  void unappend_output() override;
  void divert_output(const char* popup_name) override;
  void undivert_output() override;
  void setup_fkey_button(const char* tag, const char* text) override;
  void setup_hint_button(const char* tag, const char* text) override;
  void reset_hint_buttons() override;
  void set_direction_buttons_enabled(int enabled) override;
  void set_exits(int mask) override;
  void queue_automap_block(const char* data, int length) override;
  void set_automap_area(const char* name) override;
  void automap_wall_bump(int direction) override;
  void set_automap_combat(int combat) override;
  void colorflash(const char* arguments) override;
  void config_cmd_process(const char* text) override;
  void apply_automap_display() override;
  void enable_fkey_buttons() override;
  // show_status_bar, show_sky_display, show_status_display and
  // set_status_display_flags serve the settings' effects too (below).

  // config_cmd_target
  int automap_shown() override;
  void show_automap(int shown) override;
  void flash_automap() override;
  void flash_hint_buttons() override;
  void flash_status_display() override;
  void flash_popup_buttons() override;
  void flash_main_display_frame() override;
  void flash_input_window() override;

  // main_window_hooks
  void focus_input_line() override;
  void send_display_status() override;
  void show_notice(const char* text) override;
  bool display_has_unflushed_text() override;
  void flush_display() override;
  void flush_session_log() override;
  void lay_out() override;
  void release_audio() override;
  void save_popup_positions() override;
  bool save_character_config() override;
  void destroy_window() override;
  void verify_program_exit() override;
  void exit_process(int code) override;

  // tolvik_config_effects
  int logged_in() override;
  void shared_main_font(vexa_string_buffer_base& description, int* point_size) override;
  void shared_button_font(vexa_string_buffer_base& description, int* point_size) override;
  void set_check(int menu_id, int checked) override;
  void set_layout_dirty() override;
  void set_status_dirty() override;
  void apply_configuration() override;
  void show_channel_window(int shown) override;
  void show_status_display(int shown) override;
  void set_status_display_flags(int enemy_bar, int exp_bar, int hp_bars) override;
  void show_status_bar(int shown) override;
  void show_sky_display(int shown) override;
  void hide_group_display() override;
  void redock() override;
  void set_main_scrollbar(int shown) override;
  void set_tooltips(int enabled) override;
  void set_url_detection(int enabled) override;
  void set_scrollback_lines(int lines) override;
  void set_input_pushthrough(int enabled) override;
  void set_input_keypad_walking(int enabled) override;
  void apply_background_theme(int color_theme, int style) override;
  void apply_button_theme(int color_theme) override;
  void select_palette(int palette) override;
  void set_main_font(const char* description, int point_size) override;
  void set_button_font(const char* description, int point_size) override;
  void set_main_font_compact(int compact) override;
  void settings_not_saved(const char* character, const char* failure) override;
  int start_audio() override;
  void stop_audio() override;
  void set_speech(int on) override;
  void set_speech_rate(int rate) override;

  // process_command_target (the main display's operations are above)
  void set_main_display_suspended(int suspended) override;
  void set_main_display_linewrap(int on) override;
  int scrollback_lines() override;
  void set_scrollback_lines_setting(int lines) override;
  void main_display_clear_history() override;
  void main_display_debug_fill() override;
  void main_display_parse_colorflash(const char* text) override;
  void main_display_echo(bool writing) override;
  void speech_command(const char* argument) override;
  void session_log_command(const char* argument) override;
  bool input_hidden() override { return input_hidden_; }
  std::string input_history_slot(int slot) override;
  void show_keyboard_help() override;
  void show_version() override;
  void disconnect_from_server(const char* message) override;
  void show_lag_report() override;
  bool connected() override;
  void send_command(const char* text) override;
  void connect_rpc_server(int port) override;
  void connect_text_server(int port) override;
  void system_shutdown_handler() override { tick_.system_shutdown_handler(); }
  void clear_channels() override;

  // vexa_main_ansi_display_owner
  void open_url(const char* url) override { tick_.open_url(url); }
  void paste_into_input_line() override;
  void refresh_status_bar() override;
  void display_line_shown(tolvik_ansi_window& display, const char* line) override;
  int main_scrollbar_enabled() override;
  void place_main_display_overlays() override;

  // vexa_status_bar_owner (show_status_bar is the settings effect above)
  int main_display_locked() const override;
  void unlock_main_display() override;
  int sky_bar_enable() const override;

  // vexa_group_display_owner
  vexa_group_display_settings group_display_settings() override;
  void group_display_wants_layout() override { tick_.set_layout_dirty(); }

  // vexa_popup_menu_view
  void popup_menu_changed() override;
  void set_popup_menu_check(int id, bool checked) override;

  // vexa_automap_owner
  void automap_size_changed(int cell_size) override;
  void play_wall_bump() override;
  void send_automap_command(const char* command) override;
  void show_automap_pane() override;

  // maps_menu_target (automap_shown, show_automap and redock are above)
  void set_automap_cell_size(int cell_size) override;
  void step_automap_size(int step) override;

  // themes_menu_target
  void show_message(const char* text) override;
  void step_main_font(int step) override;
  void choose_font(bool button_font) override;

  // file_menu_target and its logoff dialogs (connected, show_message,
  // system_shutdown_handler and the main display's operations are above)
  int login_state() override { return tick_.login_state(); }
  void show_logoff_dialog(logoff_dialog dialog) override;
  void run_player_command(const char* text, int echo) override;
  void begin_notice() override;
  void save_logfile() override;
  void start_session_log() override;
  void stop_session_log() override;
  void clear_scrollback() override;
  // Searches the channel window's selected tab when the focus or the
  // pointer is there, else the main display.
  void open_find() override;

  // session_log_notices
  void session_log_notice(const std::string& text) override;

 private:
  void create_panes();
  // The main display's place less the find bar's, which takes its bottom.
  vexa_pane_placement place_find_bar(vexa_pane_placement main_display);
  void find_bar_closed();
  void dock_panes();
  void show_automap_frame(bool shown);
  void on_show(wxShowEvent& event);
  vexa_mw_layout_input current_layout_input();
  void apply_layout(const vexa_mw_layout& layout);
  void place_overlays(const vexa_mw_layout_input& layout_input);
  void paint_logo(wxDC& dc);

  void on_tick();
  void on_autosave(wxTimerEvent& event);
  void on_close(wxCloseEvent& event);
  void on_resize(wxSizeEvent& event);
  void on_paint(wxPaintEvent& event);
  void on_mouse(wxMouseEvent& event);
  void on_focus(wxFocusEvent& event);
  void on_menu(wxCommandEvent& event);
  void open_web_link(int id);
  void delayed_initialization();
  void create_speech();
  void name_panes_for_screen_readers();
  void end_popup_output_speech();
  void flush_text_views();
  void print_listings_if_asked();
  void make_session_log();
  // Where "//log on" and a login's log write, for the character in the game.
  std::string session_log_default_name();

  main_window_tick tick_;
  vexa_notify_timer tick_timer_;
  wxTimer autosave_timer_;
  bool constructed_ = false;
  bool input_hidden_ = false;

  vexa_input_window* input_window_ = nullptr;
  vexa_textctrl_window* main_display_ = nullptr;
  vexa_main_ansi_display* main_text_ = nullptr;
  vexa_find_bar* find_bar_ = nullptr;
  std::unique_ptr<vexa_mw_input_actions> input_actions_;
  std::unique_ptr<vexa_mw_button_actions> button_actions_;
  vexa_direction_buttons_window* direction_buttons_ = nullptr;
  vexa_hint_buttons_window* hint_buttons_ = nullptr;
  vexa_fkey_manager_window* fkey_buttons_ = nullptr;
  popup_geometry_settings popup_geometry_;
  vexa_popup_bar_window* popup_bar_ = nullptr;
  std::unique_ptr<vexa_output_router> output_router_;
  vexa_mw_menus menus_;
  // Each made when first needed, then kept with the window.
  std::array<vexa_logoff_dialog*, kLogoffDialogs> logoff_dialogs_{};
  vexa_channel_window_pane* channel_window_ = nullptr;
  vexa_group_display_window* group_display_ = nullptr;
  std::unique_ptr<vexa_status_display_settings> status_display_settings_;
  vexa_status_display_window* status_display_ = nullptr;
  vexa_status_bar_window* status_bar_ = nullptr;
  vexa_automap_frame* automap_frame_ = nullptr;
  vexa_automap_window* automap_display_ = nullptr;

  std::unique_ptr<game_connection> connection_;

  std::unique_ptr<speech_output> speech_output_;
  std::unique_ptr<game_speech> speech_;
  std::unique_ptr<vexa_scrollback_review> review_;
  std::unique_ptr<session_log_control> session_log_;
  std::string redirect_popup_;  // the popup output goes to, or empty

  vexa_background_bitmap background_;
  wxBitmap background_screen_;  // only where the toolkit cannot take the bitmap as it is
  wxFont site_font_;
  vexa_rect logo_block_;
  vexa_size last_client_{-1, -1};
};
