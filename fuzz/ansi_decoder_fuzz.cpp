// The ANSI and tilde decoder on arbitrary server bytes. The first byte
// seeds how the rest is cut into reads and chooses which reads are tilde
// text and when updates are suspended; the surface checks what it is handed, and the
// history must hold exactly what was shown.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/vexa_log.h"
#include "display/vexa_ansi_stream.h"
#include "fuzz/rpc_fuzz_chunks.h"

namespace {

void check(bool ok) {
  if (!ok) abort();
}

class checking_surface : public vexa_text_surface {
 public:
  std::string shown;

  void append_text(const char* text) override {
    const size_t length = strlen(text);
    check(length > 0 && length <= vexa_ansi_stream::kPieceChars);
    for (size_t i = 0; i < length; ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      check(c == '\t' || c == '\n' || (c >= 28 && c <= 126));
    }
    shown += text;
  }
  void set_colors(const vexa_color& text, const vexa_color& background) override {
    check(text.red >= 0 && text.red <= 255 && text.green >= 0 && text.green <= 255);
    check(text.blue >= 0 && text.blue <= 255 && background.red >= 0 && background.red <= 64);
  }
  void clear() override { shown.clear(); }
  int visible_rows() const override { return 3; }
  void show_newest_line() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  log_level = 0;
  if (size == 0) return 0;
  checking_surface surface;
  vexa_ansi_stream stream(surface);
  const unsigned mode = data[0];
  int n = 0;
  feed_in_chunks(data, size, [&](const unsigned char* bytes, int length) {
    const char* text = reinterpret_cast<const char*>(bytes);
    if ((mode & 0x20) && n % 3 == 1) stream.suspend_updates();
    if ((mode & 0x80) ? n % 2 == 1 : (mode & 0x40) != 0) {
      stream.xdisplay_tilde_text(text, length);
    } else {
      stream.xdisplay_ansi_text(text, length);
    }
    if (stream.suspended()) stream.resume_updates();
    ++n;
  });
  stream.flush_partial_line();
  if (!stream.history().pending_text().empty()) stream.render_flush();
  std::string kept;
  for (const vexa_render_list* e = stream.history().first(); e; e = e->next) {
    check(strlen(e->text) <= vexa_render_history::kRunChars);
    kept += e->text;
  }
  check(kept == surface.shown);
  return 0;
}
