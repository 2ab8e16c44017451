// Game text with ANSI colour escapes, and channel text with tilde codes,
// decoded into runs of coloured text on a text surface, which keeps it (the
// scrollback is the history). Updates of the surface can be suspended while
// it goes on keeping the text.
#pragma once

#include <string>

#include "display/vexa_text_surface.h"

class vexa_ansi_stream {
 public:
  static constexpr int kPieceChars = 1024;    // the most text one surface append gets
  static constexpr int kLineChars = 5999;     // the partial-line buffer's capacity
  static constexpr int kMaxSgrParams = 16;    // further parameters of one sequence are ignored
  static constexpr int kDebugFillLines = 20000;

  explicit vexa_ansi_stream(vexa_text_surface& surface);
  vexa_ansi_stream(const vexa_ansi_stream&) = delete;
  vexa_ansi_stream& operator=(const vexa_ansi_stream&) = delete;
  virtual ~vexa_ansi_stream() = default;

  // Decoder state carries across calls: an escape cut between two reads
  // still decodes.
  void xdisplay_ansi_text(const char* data, int length);
  void xdisplay_tilde_text(const char* data, int length);

  // Plain text in the current colour.
  void display_text(const char* text);

  // One parameter of the SGR table, then the colour state is applied.
  void process_ansi_m_code(int value);
  void process_color_state_change();
  void reset_colors();  // normal white
  void set_attrs(int a, int b);

  void suspend_updates();
  void resume_updates();
  int suspended() const { return suspended_; }
  void clear_history();

  // Passes text waiting in the partial-line buffer to line_completed.
  void flush_partial_line();
  bool has_partial_line() const { return !partial_line_.empty(); }
  // While off, text is shown but kept out of the completed lines (line
  // feeds too): the echo of a command, which is not read aloud.
  void set_line_capture(int on) { line_capture_ = on; }

  // Set whenever ANSI or tilde text arrives.
  int has_new_text() const { return has_new_text_; }
  void clear_new_text() { has_new_text_ = 0; }

  int attr() const { return attr_; }
  int color_code() const { return color_code_; }

  // Writes random coloured words straight into the surface.
  void debug_fill();

 protected:
  // Each completed line of shown text, without its line feed.
  virtual void line_completed(const char* line);
  // debug_fill's report of the surface's record sizes and history.
  virtual void log_surface_record_sizes() {}

 private:
  class output_piece;
  struct sgr_param {
    int value;    // the digits read as hexadecimal nibbles: "31" is 0x31
    int decimal;  // the same digits read as a decimal number
  };

  void decode(const char* data, int length, bool tilde);
  void add_text_byte(output_piece& piece, unsigned char c);
  void ansi_escape(unsigned char c);
  void ansi_reset();
  void tilde_code(output_piece& piece, unsigned char c);
  void start_escape();
  void end_sgr();
  // Parameters past the last slot are read into a spare one and ignored.
  sgr_param& current_param() { return param_count_ <= kMaxSgrParams ? params_[param_count_ - 1] : ignored_param_; }
  int used_params() const { return param_count_ < kMaxSgrParams ? param_count_ : kMaxSgrParams; }

  void display_text(const char* text, int length);
  void copy_to_partial_line(const char* text, int length);
  void complete_line();

  void apply_m_code(int value);
  int apply_extended_color(int at);
  void apply_palette_choice(int color_code, int attr);
  void apply_color(int color_code);

  vexa_text_surface& surface_;

  int mode_ = 1;  // 1 text, 2 after an introducer
  int esc_state_ = 0;  // 0 just after ESC, 1 inside "ESC ["
  sgr_param params_[kMaxSgrParams] = {};
  int param_count_ = 1;  // up to kMaxSgrParams + 1, the spare
  sgr_param ignored_param_ = {};

  int attr_ = 0;
  int color_code_ = 0;
  int applied_attr_ = -1;
  int applied_code_ = -1;

  int suspended_ = 0;

  std::string partial_line_;
  int line_capture_ = 1;
  int has_new_text_ = 0;
};
