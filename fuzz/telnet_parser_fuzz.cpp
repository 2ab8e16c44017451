// The game text stream parser on arbitrary server bytes. The first byte
// chooses how the rest is cut into blocks and which blocks are parsed in
// tagged mode; the window checks the limits of what it is handed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/vexa_log.h"
#include "net/telnet_protocol_parser.h"
#include "net/vexa_mw_interface.h"

namespace {

void check(bool ok) {
  if (!ok) abort();
}

class checking_window : public vexa_mw_interface {
 public:
  int open_calls = 0;

  void begin_received_text() override { check(open_calls++ == 0); }
  void add_received_text(const char* bytes, int length) override {
    check(open_calls == 1 && length > 0 && length <= telnet_protocol_parser::kTextRun);
    for (int i = 0; i < length; ++i) check(bytes[i] != 0 && bytes[i] != 0x07);
  }
  void end_received_text() override { check(--open_calls == 0); }
  void process_tagged_data(const char* tag, const char* data, int length) override {
    check(open_calls == 1 && strlen(tag) < telnet_protocol_parser::kNameChars);
    check(length >= 0 && length < telnet_protocol_parser::kDataChars);
    for (int i = 0; i < length; ++i) check(data[i] != '\r' && data[i] != ';');
  }
  void set_hidden_input() override {}
  void clear_hidden_input() override {}
  void ring_bell() override {}
  void process_rx_kv_pair(const char*, const char*, int) override {}
  void audio_playout(const vexa_client_rpc::audio_playout_data&) override {}
  void channel_send(const vexa_client_rpc::channel_send_data&) override {}
  void enemy_hp(const tolvik_rpc::enemy_hp_data&) override {}
  void hpbar(const tolvik_rpc::hpbar_data&) override {}
  void icon_bar(const tolvik_rpc::icon_bar_data&) override {}
  void popup_window_create(const tolvik_rpc::popup_window&) override {}
  void room_terrain_metadata(const tolvik_rpc::room_terrain_metadata&) override {}
  void sky_and_time(const tolvik_rpc::sky_and_time&) override {}
  void main_display_scroll_to_end() override {}
  void main_display_reset_attrs() override {}
  void main_display_set_attrs(int, int) override {}
  void main_display_write(const char*) override {}
  void main_display_refresh() override {}
  void use_history(const char*) override {}
  void set_login_state(int) override {}
  void set_title(const char*) override {}
  void reset_character_panes() override {}
  void clear_hint_buttons() override {}
  void add_hint_button(const char*, const char*, const char*) override {}
  void set_lag(int) override {}
  void request_layout() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  log_level = 0;
  if (size == 0) return 0;
  static telnet_protocol_parser parser;  // state carries across inputs too
  checking_window window;
  const unsigned mode = data[0];
  const size_t block = 1 + (mode & 0x3f) * 37;
  const char* bytes = reinterpret_cast<const char*>(data + 1);
  size_t rest = size - 1;
  for (int n = 0; rest > 0; ++n) {
    const size_t take = rest < block ? rest : block;
    const bool tagged = (mode & 0x80) ? true : (mode & 0x40) ? (n % 2 == 0) : false;
    parser.process_tagged_rx_text(window, bytes, static_cast<int>(take), tagged);
    bytes += take;
    rest -= take;
  }
  check(window.open_calls == 0);
  return 0;
}
