/*
 * Turns tilde-coded text into plain lines. It runs a stream decoder over a surface that discards
 * all drawing and collects each completed line.
 */
#include "display/vexa_plain_text.h"

#include "display/vexa_ansi_stream.h"
#include "display/vexa_text_surface.h"

namespace {

// The decoder with nowhere to show its text: only its lines count.
class no_surface : public vexa_text_surface {
 public:
  void append_text(const char*) override {}
  void set_colors(const vexa_color&, const vexa_color&) override {}
  void set_codes(int, int) override {}
  void clear() override {}
  void freeze() override {}
  void thaw() override {}
  int visible_rows() const override { return 1; }
  void show_newest_line() override {}
};

class line_collector : public vexa_ansi_stream {
 public:
  explicit line_collector(vexa_text_surface& surface) : vexa_ansi_stream(surface) {}
  std::vector<std::string> lines;

 protected:
  // Each line the decoder completes is copied in, in order.
  void line_completed(const char* line) override { lines.emplace_back(line); }
};

}  // namespace

std::vector<std::string> plain_lines_of_tilde_text(const std::string& text) {
  no_surface surface;
  line_collector collector(surface);
  collector.xdisplay_tilde_text(text.data(), static_cast<int>(text.size()));
  // Without this flush, text after the last line feed would be lost.
  collector.flush_partial_line();
  return collector.lines;
}
