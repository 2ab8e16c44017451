// A main window that only records what the network side hands it, in order.
// Header only: the tests of the network code and the end-to-end tests use
// it, and only they link the network library.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "client_interface/pkz_rpc_base.pb.h"
#include "client_interface/tolvik_rpc_messages.pb.h"
#include "net/vexa_mw_interface.h"

// Each override appends one line to events, and some also keep the latest value in a field.
// forget() clears only events, received and display; hidden_input, login_state, lag, title,
// history and hint_buttons keep their values, which is why client_under_test::forget clears
// history itself.
class recording_window : public vexa_mw_interface {
 public:
  // Every call as one line, for tests of order.
  std::vector<std::string> events;
  // All received game text, concatenated.
  std::string received;
  // Everything written on the main display (messages of the connection).
  std::string display;
  // Stays at 0 if neither call has been made.
  int hidden_input = 0;  // 1 after set_hidden_input, 0 after clear_hidden_input
  // Starts at -1 so a test can tell a field that was never set from a call that passed 0.
  int login_state = -1;
  int lag = -1;
  std::string title;
  // The last name passed to use_history; client_under_test::connected compares it with
  // "connected".
  std::string history;
  // Filled only by show_connect_hints and emptied by reset_hint_buttons; setup_hint_button records
  // an event but adds nothing here.
  std::vector<std::string> hint_buttons;  // "label|command"

  // Matches whole lines only, so "bell" does not match "bell2".
  bool has_event(const std::string& event) const {
    for (const auto& e : events) {
      if (e == event) return true;
    }
    return false;
  }
  // Counts lines that begin with prefix, so "text:" counts every add_received_text call; an empty
  // prefix counts every event.
  int count_events(const std::string& prefix) const {
    int n = 0;
    for (const auto& e : events) n += e.compare(0, prefix.size(), prefix) == 0;
    return n;
  }
  // Values are widened to long long so that ints and the messages' integer fields share one
  // helper; join({3, 10, 0}) gives "3 10 0", and an empty list gives "".
  static std::string join(std::initializer_list<long long> values) {
    std::string text;
    for (long long v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
    return text;
  }
  // Clears the recorded text so that the next session is checked from empty.
  void forget() {
    events.clear();
    received.clear();
    display.clear();
  }

  void begin_received_text() override { events.push_back("begin"); }
  // Uses length rather than a terminator, so embedded zero bytes are kept both in the event and in
  // received.
  void add_received_text(const char* bytes, int length) override {
    events.push_back("text:" + std::string(bytes, length));
    received.append(bytes, length);
  }
  void end_received_text() override { events.push_back("end"); }
  void process_tagged_data(const char* tag, const char* data, int length) override {
    // The length is appended as well: tag "x" with data "ab" and length 2 gives "tag:x|ab|2".
    events.push_back("tag:" + std::string(tag) + "|" + std::string(data, length) + "|" + std::to_string(length));
  }
  void set_hidden_input() override {
    events.push_back("hide");
    hidden_input = 1;
  }
  void clear_hidden_input() override {
    events.push_back("show");
    hidden_input = 0;
  }
  void ring_bell() override { events.push_back("bell"); }

  void process_rx_kv_pair(const char* key, const char* value, int number) override {
    // A null value is recorded as "(none)", so a null value and an empty string give different
    // lines.
    events.push_back("kv:" + std::string(key) + "|" + (value ? value : "(none)") + "|" + std::to_string(number));
  }
  // Packets as "packet:<kind> <values in field order>".
  void audio_playout(const vexa_client_rpc::audio_playout_data& p) override {
    events.push_back("packet:sound " + p.short_clip_filename());
  }
  void channel_send(const vexa_client_rpc::channel_send_data& p) override {
    events.push_back("packet:channelsend " + p.channel_name() + "|" + p.sent_message());
  }
  void enemy_hp(const tolvik_rpc::enemy_hp_data& p) override {
    events.push_back("packet:enemyhp " + p.enemy_name() + "|" + std::to_string(p.enemy_percent()));
  }
  void hpbar(const tolvik_rpc::hpbar_data& p) override {
    // Fields follow the message order, for example "packet:hpbar 50 100 20 40 80 90".
    events.push_back("packet:hpbar " + join({p.hp(), p.hp_max(), p.mana(), p.mana_max(), p.move(), p.move_max()}));
  }
  void icon_bar(const tolvik_rpc::icon_bar_data& p) override {
    events.push_back("packet:iconbar " + join({p.icon_1(), p.icon_2(), p.icon_3(), p.icon_4(), p.icon_5(), p.icon_6()}));
  }
  void popup_window_create(const tolvik_rpc::popup_window& p) override {
    // Columns and rows are joined with a space between two pipes, as in "|80 24|".
    events.push_back("packet:popup " + p.name() + "|" + p.display_name() + "|" + join({p.columns(), p.rows()}) + "|" +
                     p.command() + "|" + p.options());
  }
  void room_terrain_metadata(const tolvik_rpc::room_terrain_metadata& p) override {
    std::string text = "packet:terrain";
    // Each base colour is preceded by a space; a message with no colours gives plain
    // "packet:terrain".
    for (int i = 0; i < p.base_color_size(); ++i) text += " " + std::to_string(p.base_color(i));
    events.push_back(text);
  }
  void sky_and_time(const tolvik_rpc::sky_and_time& p) override {
    events.push_back("packet:sky " + join({p.outside(), p.sky_visible(), p.overcast(), p.sky_value_4(), p.minute()}) +
                     "|" + p.printed_time_of_day_string());
  }

  void main_display_scroll_to_end() override { events.push_back("scroll_end"); }
  void main_display_reset_attrs() override { events.push_back("reset_attrs"); }
  void main_display_set_attrs(int bold, int color) override {
    events.push_back("attrs:" + std::to_string(bold) + "," + std::to_string(color));
  }
  void main_display_write(const char* text) override {
    events.push_back(std::string("write:") + text);
    // display keeps everything written since the last forget();
    // client_under_test::disconnected_shown searches it for the log-in hint.
    display += text;
  }
  void main_display_refresh() override { events.push_back("refresh"); }

  void use_history(const char* name) override {
    events.push_back(std::string("history:") + name);
    history = name;
  }
  void set_login_state(int state) override {
    events.push_back("login_state:" + std::to_string(state));
    login_state = state;
  }
  void set_title(const char* text) override {
    events.push_back(std::string("title:") + text);
    title = text;
  }
  void reset_character_panes() override { events.push_back("reset_panes"); }
  void show_connect_hints() override {
    events.push_back("connect_hints");
    // Replaces the list rather than adding to it, so repeated calls still leave exactly these two
    // entries.
    hint_buttons = {"Connect|connect", "Quit|quit"};
  }
  void set_lag(int ms) override {
    events.push_back("lag:" + std::to_string(ms));
    lag = ms;
  }
  void request_layout() override { events.push_back("layout"); }

  // The panes' operations as "<operation>:<arguments>".
  void set_vitals(int hp, int hp_max, int mana, int mana_max, int move, int move_max) override {
    events.push_back("vitals:" + join({hp, hp_max, mana, mana_max, move, move_max}));
  }
  void set_enemy(const char* name, int percent) override {
    // A null name is recorded as "(none)".
    events.push_back(std::string("enemy:") + (name ? name : "(none)") + "|" + std::to_string(percent));
  }
  void set_exp(const char* list) override { events.push_back(std::string("exp:") + list); }
  // Reads exactly count entries from shown; a count of 0 gives "icons:".
  void set_icons(const int* shown, int count) override { events.push_back("icons:" + join_array(shown, count)); }
  void set_time_and_sky(const char* time_text, int outside, int sky_visible, int overcast, int fourth,
                        int minute) override {
    events.push_back(std::string("time_and_sky:") + time_text + "|" +
                     join({outside, sky_visible, overcast, fourth, minute}));
  }
  void update_group(const char* text, int length) override {
    // Reads length bytes and records the length after the text, as update_group("ab", 2) gives
    // "group:ab|2".
    events.push_back("group:" + std::string(text, length) + "|" + std::to_string(length));
  }
  void append_output(const char* popup_name) override { events.push_back(std::string("append:") + popup_name); }
  void unappend_output() override { events.push_back("unappend"); }
  void divert_output(const char* popup_name) override { events.push_back(std::string("divert:") + popup_name); }
  void undivert_output() override { events.push_back("undivert"); }
  void setup_fkey_button(const char* tag, const char* text) override {
    events.push_back(std::string("fkey:") + tag + "|" + text);
  }
  void setup_hint_button(const char* tag, const char* text) override {
    events.push_back(std::string("hint_tag:") + tag + "|" + text);
  }
  void reset_hint_buttons() override {
    events.push_back("reset_hints");
    hint_buttons.clear();
  }
  void set_direction_buttons_enabled(int enabled) override {
    events.push_back("directions_enabled:" + std::to_string(enabled));
  }
  void set_exits(int mask) override { events.push_back("exits:" + std::to_string(mask)); }
  void queue_automap_block(const char* data, int length) override {
    events.push_back("map:" + std::string(data, length) + "|" + std::to_string(length));
  }
  // A null area name is recorded as "(null)", unlike the "(none)" used by set_enemy and
  // process_rx_kv_pair.
  void set_automap_area(const char* name) override { events.push_back(std::string("area:") + (name ? name : "(null)")); }
  void automap_wall_bump(int direction) override { events.push_back("bump:" + std::to_string(direction)); }
  void set_automap_combat(int combat) override { events.push_back("combat:" + std::to_string(combat)); }
  void colorflash(const char* arguments) override { events.push_back(std::string("colorflash:") + arguments); }
  void config_cmd_process(const char* text) override { events.push_back(std::string("config:") + text); }
  void apply_automap_display() override { events.push_back("automap_display"); }
  void enable_fkey_buttons() override { events.push_back("fkeys_enabled"); }
  void show_status_bar(int shown) override { events.push_back("status_bar:" + std::to_string(shown)); }
  void show_sky_display(int shown) override { events.push_back("sky_display:" + std::to_string(shown)); }
  void show_status_display(int shown) override { events.push_back("status_display:" + std::to_string(shown)); }
  void set_status_display_flags(int enemy_bar, int exp_bar, int hp_bars) override {
    events.push_back("status_flags:" + join({enemy_bar, exp_bar, hp_bars}));
  }

 private:
  // Takes a raw pointer and a count because set_icons receives a plain array rather than a list;
  // {4, 0, 7} with count 3 gives "4 0 7".
  static std::string join_array(const int* values, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? " " : "") + std::to_string(values[i]);
    return text;
  }
};
