// The ANSI and tilde decoder on arbitrary server bytes. The first byte
// seeds how the rest is cut into reads and chooses which reads are tilde
// text and when updates are suspended; the surface checks what it is handed
// and that freezing and thawing alternate. The same bytes then go to a real
// display with a small line limit, whose history must hold the last of the
// text in runs no longer than a run may be.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/vexa_log.h"
#include "display/vexa_ansi_display.h"
#include "display/vexa_ansi_stream.h"
#include "fuzz/rpc_fuzz_chunks.h"
#include "tests/support/null_textctrl_view.h"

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
  void set_codes(int attr, int color_code) override {
    check(attr >= 0 && attr <= 16 && (color_code == 0 || (color_code >= '1' && color_code <= '7')));
  }
  void clear() override { shown.clear(); }
  void freeze() override {
    check(!frozen);
    frozen = true;
  }
  void thaw() override {
    check(frozen);
    frozen = false;
  }
  int visible_rows() const override { return 3; }
  void show_newest_line() override {}

  bool frozen = false;
};

template <class Feed>
void feed(const uint8_t* data, size_t size, vexa_ansi_stream& stream, Feed&& show) {
  const unsigned mode = data[0];
  int n = 0;
  feed_in_chunks(data, size, [&](const unsigned char* bytes, int length) {
    const char* text = reinterpret_cast<const char*>(bytes);
    if ((mode & 0x20) && n % 3 == 1) stream.suspend_updates();
    if ((mode & 0x80) ? n % 2 == 1 : (mode & 0x40) != 0) {
      show(text, length, true);
    } else {
      show(text, length, false);
    }
    if (stream.suspended()) stream.resume_updates();
    ++n;
  });
  stream.flush_partial_line();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  log_level = 0;
  if (size == 0) return 0;
  checking_surface surface;
  vexa_ansi_stream stream(surface);
  feed(data, size, stream, [&stream](const char* text, int length, bool tilde) {
    if (tilde) {
      stream.xdisplay_tilde_text(text, length);
    } else {
      stream.xdisplay_ansi_text(text, length);
    }
  });
  check(!surface.frozen);

  null_textctrl_view view;
  vexa_ansi_display display(view);
  display.set_line_limit(3);
  feed(data, size, display.stream(), [&display](const char* text, int length, bool tilde) {
    if (tilde) {
      display.xdisplay_tilde_text(text, length);
    } else {
      display.xdisplay_ansi_text(text, length);
    }
  });
  check(display.kept_lines() < 3 + vexa_textctrl::drop_block(3));
  size_t kept = 0;
  display.for_each_run([&kept](const vexa_textctrl::text_run& run) {
    check(!run.text.empty() && run.text.size() <= vexa_textctrl::kRunChars);
    kept += run.text.size();
    return true;
  });
  check(display.line_text(display.last_line()).size() <= kept);
  return 0;
}
