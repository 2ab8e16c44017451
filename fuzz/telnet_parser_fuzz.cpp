// The game text stream parser on arbitrary server bytes. The first byte
// chooses how the rest is cut into blocks and which blocks are parsed in
// tagged mode; the window checks the limits of what it is handed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/vexa_log.h"
#include "net/telnet_protocol_parser.h"
#include "tests/support/quiet_window.h"

namespace {

void check(bool ok) {
  if (!ok) abort();
}

class checking_window : public quiet_window {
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
