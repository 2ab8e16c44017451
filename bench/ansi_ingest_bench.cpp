// The ingest path of received game text without the window: the text
// stream parser hands each read's text to the ANSI decoder, which writes
// coloured runs into a text surface. 50 MB of generated game text with a
// colour change every few words, fed in reads of a given size. One surface
// only counts; the other is the main display's scrollback itself (which is
// its history too), laying the text out into rows of a 1000-pixel pane.
// Target for the whole path: at least 50 MB/s. Then the memory the display
// holds per kept line after 1,000,000 lines (the line limit set above that),
// of 80 coloured characters and of the generated game text: the heap in use
// and the resident growth, at most 130 bytes. Last, the same 3,000,000 game
// lines under the default limit of 200,000 lines: the memory stays put.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/game_text.h"
#include "bench/support/scrollback_bench.h"
#include "display/vexa_ansi_display.h"
#include "display/vexa_ansi_stream.h"
#include "net/telnet_protocol_parser.h"
#include "tests/support/quiet_window.h"

namespace {

constexpr size_t kTextBytes = 50u << 20;

const std::string& game_text() { return kept_game_text(kTextBytes); }

class counting_surface : public vexa_text_surface {
 public:
  void append_text(const char* text) override {
    characters_ += strlen(text);
    ++appends_;
  }
  void set_colors(const vexa_color&, const vexa_color&) override { ++color_changes_; }
  void set_codes(int, int) override {}
  void clear() override {}
  void freeze() override {}
  void thaw() override {}
  int visible_rows() const override { return 40; }
  void show_newest_line() override {}

  size_t characters() const { return characters_; }

 private:
  size_t characters_ = 0;
  size_t appends_ = 0;
  size_t color_changes_ = 0;
};

// The parser's window: plain text goes to the decoder.
class decoding_window : public quiet_window {
 public:
  explicit decoding_window(vexa_ansi_stream& stream) : stream_(stream) {}
  void add_received_text(const char* bytes, int length) override { stream_.xdisplay_ansi_text(bytes, length); }

 private:
  vexa_ansi_stream& stream_;
};

// Decoding into a surface that only counts.
struct counting_ingest {
  counting_surface surface;
  vexa_ansi_stream stream{surface};
  vexa_ansi_stream& decoder() { return stream; }
  size_t shown() const { return surface.characters(); }
};

// Decoding into the main display's scrollback, laid out at 1000 pixels.
struct scrollback_ingest {
  null_textctrl_view view;
  vexa_ansi_display display{view};
  scrollback_ingest() {
    display.set_font(monospace_font(), 0);
    display.on_resize(1000, 700);
    display.layout_if_stale();
  }
  vexa_ansi_stream& decoder() { return display.stream(); }
  size_t shown() const { return static_cast<size_t>(display.last_line()); }
};

template <class Ingest>
void BM_AnsiIngest(benchmark::State& state) {
  const std::string& text = game_text();
  const size_t read_bytes = static_cast<size_t>(state.range(0));
  size_t shown = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto ingest = std::make_unique<Ingest>();
    decoding_window window(ingest->decoder());
    telnet_protocol_parser parser;
    state.ResumeTiming();
    for (size_t at = 0; at < text.size(); at += read_bytes) {
      const size_t take = text.size() - at < read_bytes ? text.size() - at : read_bytes;
      parser.process_tagged_rx_text(window, text.data() + at, static_cast<int>(take), false);
    }
    state.PauseTiming();
    shown = ingest->shown();
    ingest.reset();
    state.ResumeTiming();
  }
  state.counters["shown"] = static_cast<double>(shown);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK_TEMPLATE(BM_AnsiIngest, counting_ingest)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_AnsiIngest, scrollback_ingest)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond);

// One line of 80 characters with a colour change every three words.
std::string coloured_line(unsigned n) {
  static const char* const words[] = {"the", "goblin", "hits", "you", "with", "a", "rusty", "dagger", "and",
                                      "misses", "narrowly", "north", "gate", "of", "Quorvane"};
  static const char* const colours[] = {"\x1b[1;31m", "\x1b[0;32m", "\x1b[1;33m", "\x1b[0;36m", "\x1b[0m"};
  std::string line;
  int column = 0;
  for (int word = 0; column < 80; ++word) {
    if (word % 3 == 0) line += colours[(n + word / 3) % 5];
    std::string w = words[(n + word) % 15];
    w += ' ';
    if (column + static_cast<int>(w.size()) > 80) w.assign(static_cast<size_t>(80 - column), 'x');
    line += w;
    column += static_cast<int>(w.size());
  }
  return line + "\n";
}

// The game text's own lines, line ends included.
std::vector<std::string> game_lines(size_t count) {
  std::vector<std::string> lines;
  const std::string& text = game_text();
  size_t start = 0;
  while (lines.size() < count && start < text.size()) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start + 1));
    start = end + 1;
  }
  return lines;
}

// Arg 0: lines of 80 characters, 1: game text lines. Arg 1: the line limit.
void BM_StoredBytesPerLine(benchmark::State& state) {
  const unsigned lines = static_cast<unsigned>(state.range(2));
  std::vector<std::string> sample;
  if (state.range(0) == 0) {
    for (unsigned i = 0; i < 97; ++i) sample.push_back(coloured_line(i));
  } else {
    sample = game_lines(100000);
  }
  for (auto _ : state) {
    malloc_trim(0);
    const size_t before = heap_in_use();
    const size_t resident_before = resident_bytes();
    auto ingest = std::make_unique<scrollback_ingest>();
    ingest->display.set_line_limit(static_cast<int>(state.range(1)));
    for (unsigned i = 0; i < lines; ++i) {
      const std::string& line = sample[i % sample.size()];
      ingest->display.xdisplay_ansi_text(line.data(), static_cast<int>(line.size()));
    }
    const double kept = ingest->display.kept_lines();
    state.counters["kept_lines"] = kept;
    state.counters["heap_per_kept_line"] = static_cast<double>(heap_in_use() - before) / kept;
    state.counters["resident_per_kept_line"] = static_cast<double>(resident_bytes() - resident_before) / kept;
    state.counters["rows"] = ingest->display.last_line();
  }
}
BENCHMARK(BM_StoredBytesPerLine)
    ->Args({0, 2000000, 1000000})
    ->Args({1, 2000000, 1000000})
    ->Args({1, 200000, 3000000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
