// The session log's cost on the ingest path: 50 MB of generated game text
// decoded (a colour change every few words) into a surface that hands every
// piece to a running session log, flushed to a file every 64 KB as the tick
// would, as HTML and as plain text; against the same decoding without a log.
// Target: with the HTML log, at least 100 MB/s of game text.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "bench/support/game_text.h"
#include "display/vexa_ansi_stream.h"
#include "display/vexa_session_log.h"
#include "display/vexa_text_surface.h"

namespace {

constexpr size_t kTextBytes = 50u << 20;
constexpr size_t kBytesPerTick = 64u << 10;

const std::string& game_text() { return kept_game_text(kTextBytes); }

// What the main display's surface hands its tap, and nothing else.
class tapping_surface : public vexa_text_surface {
 public:
  explicit tapping_surface(vexa_text_tap* tap) : tap_(tap) {}
  void append_text(const char* text) override {
    if (tap_) tap_->tapped_text(text);
  }
  void set_colors(const vexa_color&, const vexa_color&) override {}
  void set_codes(int attr, int color_code) override {
    if (tap_) tap_->tapped_codes(attr, color_code);
  }
  void clear() override {}
  void freeze() override {}
  void thaw() override {}
  int visible_rows() const override { return 40; }
  void show_newest_line() override {}

 private:
  vexa_text_tap* tap_;
};

// Arg: 0 no log, 1 plain text, 2 HTML.
void BM_SessionLog(benchmark::State& state) {
  const std::string& text = game_text();
  const auto mode = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    char path[] = "/tmp/session_log_bench_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
      state.SkipWithError("no temporary file");
      return;
    }
    unlink(path);
    vexa_session_log log;
    if (mode == 0) {
      close(fd);
    } else {
      log.start(fd, mode == 1 ? vexa_session_log::format::plain : vexa_session_log::format::html);
    }
    tapping_surface surface(mode == 0 ? nullptr : &log);
    vexa_ansi_stream stream(surface);
    state.ResumeTiming();
    for (size_t at = 0; at < text.size(); at += kBytesPerTick) {
      const size_t take = text.size() - at < kBytesPerTick ? text.size() - at : kBytesPerTick;
      stream.xdisplay_ansi_text(text.data() + at, static_cast<int>(take));
      if (!log.flush()) state.SkipWithError("write error");
    }
    log.stop();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SessionLog)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
