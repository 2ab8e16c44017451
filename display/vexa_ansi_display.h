// A scrollback pane that shows coloured game text: ANSI escapes (game text)
// and tilde codes (channel text) are decoded into coloured runs on the pane,
// whose kept text is the history log export saves. Each completed line of
// plain text goes to line_shown.
#pragma once

#include "display/vexa_ansi_stream.h"
#include "display/vexa_text_surface.h"
#include "display/vexa_text_tap.h"
#include "display/vexa_textctrl.h"

class vexa_ansi_display : public vexa_textctrl {
 public:
  explicit vexa_ansi_display(vexa_textctrl_view& view);

  void xdisplay_ansi_text(const char* data, int length) { stream_.xdisplay_ansi_text(data, length); }
  void xdisplay_tilde_text(const char* data, int length) { stream_.xdisplay_tilde_text(data, length); }
  // The client's own messages, in the current colour.
  void display_text(const char* text) { stream_.display_text(text); }
  void reset_colors() { stream_.reset_colors(); }
  void set_attrs(int a, int b) { stream_.set_attrs(a, b); }
  void suspend_updates() { stream_.suspend_updates(); }
  void resume_updates() { stream_.resume_updates(); }
  void clear_history() { stream_.clear_history(); }
  void debug_fill() { stream_.debug_fill(); }
  void flush_partial_line() { stream_.flush_partial_line(); }
  bool has_partial_line() const { return stream_.has_partial_line(); }
  int has_new_text() const { return stream_.has_new_text(); }
  void clear_new_text() { stream_.clear_new_text(); }
  vexa_ansi_stream& stream() { return stream_; }
  // Also hands the pane's text and colour codes to tap (null: to nobody).
  // The tap outlives its use here.
  void set_text_tap(vexa_text_tap* tap) { surface_.tap = tap; }

 protected:
  // A completed line, without escapes or its line feed; nothing here.
  virtual void line_shown(const char* /*line*/) {}

 private:
  // The decoder writes to the pane through this.
  class surface : public vexa_text_surface {
   public:
    explicit surface(vexa_textctrl& pane) : pane_(pane) {}
    void append_text(const char* text) override {
      pane_.append_text(text);
      if (tap) tap->tapped_text(text);
    }
    void set_colors(const vexa_color& text, const vexa_color& background) override {
      pane_.set_colors(text, background);
    }
    void set_codes(int attr, int color_code) override {
      pane_.set_codes(attr, color_code);
      if (tap) tap->tapped_codes(attr, color_code);
    }
    void clear() override { pane_.clear(); }
    void freeze() override { pane_.freeze(); }
    void thaw() override { pane_.thaw(); }
    int visible_rows() const override { return pane_.visible_rows(); }
    void show_newest_line() override { pane_.unlock_scrolling(); }

    vexa_text_tap* tap = nullptr;

   private:
    vexa_textctrl& pane_;
  };

  // The decoder, handing this pane its completed lines and reporting its
  // record sizes after a debug fill.
  class decoder : public vexa_ansi_stream {
   public:
    decoder(vexa_text_surface& surface, vexa_ansi_display& display) : vexa_ansi_stream(surface), display_(display) {}

   protected:
    void line_completed(const char* line) override { display_.line_shown(line); }
    void log_surface_record_sizes() override;

   private:
    vexa_ansi_display& display_;
  };

  surface surface_;
  decoder stream_;
};
