// The ingest path of received game text without the window: the text
// stream parser hands each read's text to the ANSI decoder, which writes
// coloured runs into a text surface and keeps its history. 50 MB of
// generated game text with a colour change every few words, fed in reads of
// a given size. One surface only counts; the other keeps the text, its
// colour runs and its line starts as a scrollback would.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/game_text.h"
#include "display/vexa_ansi_stream.h"
#include "net/telnet_protocol_parser.h"
#include "tests/support/quiet_window.h"

namespace {

constexpr size_t kTextBytes = 50u << 20;

const std::string& game_text() {
  static const std::string text = make_game_text(kTextBytes);
  return text;
}

class counting_surface : public vexa_text_surface {
 public:
  void append_text(const char* text) override {
    characters_ += strlen(text);
    ++appends_;
  }
  void set_colors(const vexa_color&, const vexa_color&) override { ++color_changes_; }
  void clear() override {}
  int visible_rows() const override { return 40; }
  void show_newest_line() override {}

  size_t characters() const { return characters_; }

 private:
  size_t characters_ = 0;
  size_t appends_ = 0;
  size_t color_changes_ = 0;
};

class keeping_surface : public vexa_text_surface {
 public:
  keeping_surface() { text_.reserve(kTextBytes); }

  void append_text(const char* text) override {
    const size_t start = text_.size();
    text_ += text;
    for (size_t i = start; i < text_.size(); ++i) {
      if (text_[i] == '\n') line_starts_.push_back(i + 1);
    }
  }
  void set_colors(const vexa_color& text, const vexa_color&) override { runs_.push_back({text_.size(), text}); }
  void clear() override {
    text_.clear();
    runs_.clear();
    line_starts_.clear();
  }
  int visible_rows() const override { return 40; }
  void show_newest_line() override {}

  size_t characters() const { return text_.size(); }

 private:
  struct color_run {
    size_t start;
    vexa_color color;
  };
  std::string text_;
  std::vector<color_run> runs_;
  std::vector<size_t> line_starts_;
};

// The parser's window: plain text goes to the decoder.
class decoding_window : public quiet_window {
 public:
  explicit decoding_window(vexa_ansi_stream& stream) : stream_(stream) {}
  void add_received_text(const char* bytes, int length) override { stream_.xdisplay_ansi_text(bytes, length); }

 private:
  vexa_ansi_stream& stream_;
};

template <class Surface>
void BM_AnsiIngest(benchmark::State& state) {
  const std::string& text = game_text();
  const size_t read_bytes = static_cast<size_t>(state.range(0));
  size_t shown = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto surface = std::make_unique<Surface>();
    auto stream = std::make_unique<vexa_ansi_stream>(*surface);
    decoding_window window(*stream);
    telnet_protocol_parser parser;
    state.ResumeTiming();
    for (size_t at = 0; at < text.size(); at += read_bytes) {
      const size_t take = text.size() - at < read_bytes ? text.size() - at : read_bytes;
      parser.process_tagged_rx_text(window, text.data() + at, static_cast<int>(take), false);
    }
    state.PauseTiming();
    shown = surface->characters();
    state.counters["history_entries"] = stream->history().entry_count();
    stream.reset();
    surface.reset();
    state.ResumeTiming();
  }
  state.counters["shown_MB"] = static_cast<double>(shown) / (1024.0 * 1024.0);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK_TEMPLATE(BM_AnsiIngest, counting_surface)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_AnsiIngest, keeping_surface)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond);

}  // namespace
