// The custom-drawn, read-only scrollback pane under every text display: it
// keeps the appended text (up to a line limit), breaks it into rows at the
// pane width, paints the visible rows into a bitmap, scrolls with a scroll
// lock while the user reads older text, selects and copies text, opens
// clicked web addresses and flashes its background. It knows nothing of the
// toolkit: the window hands it sizes and mouse events through the calls
// below and shows its bitmap.
//
// Storage: the characters live once, in order, in a text arena. A source
// chunk is a run of one colour; a render line is where its row starts in the
// arena (and in which chunk), so the rows point into the source text rather
// than copying it. The chunks are also the display's history (log export
// walks them as colour runs): the text is kept nowhere else. Beyond the line
// limit the oldest lines are dropped, a block at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "automap/vexa_color.h"
#include "display/vexa_border_style.h"
#include "display/vexa_color_flash.h"
#include "display/vexa_mouse_event.h"
#include "display/vexa_text_arena.h"
#include "display/vexa_textctrl_view.h"

class vexa_bitmap;
class vexa_font;
class vexa_tick_timer;

class vexa_textctrl {
 public:
  static constexpr int kRunChars = 5999;  // the most text one history run holds

  // One colour run of the kept text, as log export and the tests see it.
  struct text_run {
    std::string_view text;
    vexa_color color;
    int attr;
    int color_code;
  };

  // Until set_font the control measures every glyph 0 wide and rows 1 high,
  // and draws no text. The view outlives the control.
  explicit vexa_textctrl(vexa_textctrl_view& view);
  virtual ~vexa_textctrl();
  vexa_textctrl(const vexa_textctrl&) = delete;
  vexa_textctrl& operator=(const vexa_textctrl&) = delete;

  // Measures the font once (bytes outside 32-126 as '.', carriage return as
  // nothing) and lays the text out again. The font outlives its use here.
  void set_font(const vexa_font& font, int compact);
  // The client size. A new width only marks the layout stale: it is rebuilt
  // once, however many sizes came, by layout_if_stale() or by the next call
  // that needs it (render, mouse, scrolling).
  virtual void on_resize(int width, int height);
  void layout_if_stale();
  void render(vexa_bitmap& bitmap);
  void mouse(const vexa_mouse_event& event);
  void mouse_capture_lost();
  void scrollbar_thumb(int t);

  // Single-byte text in the current text colour. TAB becomes spaces to the
  // next multiple of 8 columns; other bytes outside 32-126 (bar LF, CR) are
  // stored as '.'.
  void append_text(const char* text);
  void set_colors(const vexa_color& text_color, const vexa_color& background);
  // The attribute and colour code of text appended from now on (kept for
  // log export, which names colours by them).
  void set_codes(int attr, int color_code);
  void clear();
  void relayout();

  // While frozen, appended text and colours are kept but nothing on screen
  // changes; thawing lays out and shows what came meanwhile, at the newest
  // line. Nothing is dropped while frozen, and a clear() while frozen leaves
  // the old text on screen until the thaw.
  void freeze();
  void thaw();
  int frozen() const { return frozen_; }

  // Lines (ended by a line feed) kept at most; 0 keeps everything. Once
  // more than a block beyond the limit are kept, the oldest go down to it.
  void set_line_limit(int lines);
  int line_limit() const { return line_limit_; }
  int kept_lines() const { return kept_lines_; }
  static int drop_block(int limit) { return limit / 8 > 0 ? limit / 8 : 1; }

  // The kept text, oldest first, as runs of one colour and attribute, each
  // at most kRunChars long; visit returns false to stop.
  void for_each_run(const std::function<bool(const text_run&)>& visit) const;
  int run_count() const;

  // Find: the kept text as arena positions [begin, end) (text appended while
  // frozen is not in it yet), and how many times clear() has started the
  // positions again from 0.
  struct text_extent {
    uint64_t begin;
    uint64_t end;
    uint64_t clears;
  };
  text_extent kept_text();
  // The characters of [from, to) within the kept text, in stored pieces.
  void for_each_text_span(uint64_t from, uint64_t to, const std::function<void(const char*, size_t)>& visit);
  // Matches to draw over the text: sorted arena positions, each length
  // long, the one at current drawn stronger. They are read at each paint
  // and must outlive their use here; null draws none.
  void set_highlights(const std::deque<uint64_t>* matches, size_t length, uint64_t current);
  // Scrolls so that the row holding pos shows, with the scroll lock on.
  void show_text_position(uint64_t pos);

  void set_linewrap(int on);
  void show_scrollbar(int on);
  int scrollbar_shown() const { return scrollbar_shown_; }
  void set_border_style(const vexa_border_style* style);  // null: the default
  void clear_border_style() { set_border_style(nullptr); }
  void set_border_enabled(int on);
  // Popups: text grows down from the top and the scroll lock never engages.
  void set_top_anchored(int on);
  void set_lock_disabled(int on) { lock_disabled_ = on; }

  void scroll_by(int n);
  void scroll_up(int n);
  void scroll_down(int n);
  void page_up();
  void page_down();
  void lock_scrolling();
  void unlock_scrolling();
  void set_display_pos(int pos);
  int visible_rows() const;
  // The widest glyph of 32-126 and the line height.
  void cell_size(int& width, int& height) const;

  void parse_colorflash(const char* text);
  // The main window's frame blinks black and white for 20 ticks of 200 ms.
  void flash_frame();

  static void set_url_hotlinking(int on);
  static int url_hotlinking();

  // The row and character under a pointer position of the client area.
  void translate_xy_to_line_and_offset(int x, int y, int& line, int& offset) const;
  int url_clicked_on(int line, int offset);
  void copy_selection_to_clipboard();
  // Forgets the selection (Escape, Ctrl+C in the input line) and repaints.
  void clear_selection();

  // State, for the window, the status bar and tests.
  int last_line() const { return static_cast<int>(lines_.size()) - 1; }
  int display_pos() const { return display_pos_; }
  int following() const { return following_; }
  int scroll_locked() const { return scroll_locked_; }
  int has_selection() const { return has_selection_; }
  int line_height() const { return line_height_; }
  // At most max_chars characters of the row, line end excluded.
  std::string line_text(int line, size_t max_chars = SIZE_MAX) const;
  int line_ended(int line) const;
  const vexa_color& current_background() const { return current_background_; }
  int flash_count() const { return flashes_.size(); }
  // Bytes of one source chunk record and one render line record.
  static int chunk_record_bytes() { return static_cast<int>(sizeof(source_chunk)); }
  static int render_line_record_bytes() { return static_cast<int>(sizeof(render_line)); }

 protected:
  virtual void handle_url_click(const char* url);
  virtual void handle_middle_mouse_click();
  virtual void notify_scroll_lock_change();
  // After the border is painted; inset is the width of its bands together.
  virtual void border_drawn(vexa_bitmap&, int /*inset*/) {}

 private:
  struct source_chunk {
    uint16_t length;
    uint8_t red, green, blue;
    uint8_t attr, color_code;
  };
  struct render_line {
    uint64_t start;         // arena position of the row's first character
    uint64_t chunk : 50;    // the source chunk holding it, counted from the first ever
    uint64_t offset : 13;   // its index in that chunk
    uint64_t ended : 1;     // ended by a newline, not by wrapping
  };
  struct text_pos {
    int line;
    int offset;
    bool operator==(const text_pos& o) const { return line == o.line && offset == o.offset; }
    bool operator<(const text_pos& o) const { return line < o.line || (line == o.line && offset < o.offset); }
  };

  // Layout, with the mutex held.
  const source_chunk& chunk_at(uint64_t number) const { return chunks_[number - chunk_base_]; }
  void add_chunk(const char* text, int length);
  // text: the newest chunk's characters when at hand.
  void lay_out_shown_chunks(const char* text = nullptr);
  void drop_oldest_lines(int count);
  void drop_cleared_text();
  // text: the chunk's characters when at hand, else null (read from the arena).
  void layout_chunk(size_t index, uint64_t start, const char* text = nullptr);
  void start_line(uint64_t pos, size_t chunk, uint64_t chunk_start);
  void break_and_advance_line();
  void relayout_locked();
  void follow_newest();
  uint64_t line_end(size_t line) const;
  void measure(const vexa_font* font, int compact);

  // Painting.
  void reset_row_widths();
  int border_inset(int height) const;
  int row_y(int row, int height, int inset) const;
  int draw_line(vexa_bitmap& bitmap, size_t line, int y, int inset);
  // The highlight of the character at pos, or null; from steps over the
  // matches as the row is drawn left to right.
  const vexa_color* highlight_at(uint64_t pos, size_t& from) const;
  void draw_border(vexa_bitmap& bitmap, int width, int height);

  void update_scrollbar();
  void normalise_selection();
  void set_cursor_to_point(int x, int y);
  static void drag_tick(void* user, vexa_tick_timer* timer);
  static void flash_tick(void* user, vexa_tick_timer* timer);
  static void frame_tick(void* user, vexa_tick_timer* timer);

  vexa_textctrl_view& view_;
  std::mutex mutex_;

  const vexa_font* font_ = nullptr;
  int glyph_width_[256] = {};
  bool glyph_blank_[256] = {};  // no ink at all (a space): nothing to draw unselected
  int line_height_ = 1;
  int clear_height_ = 1;  // the tallest glyph: what one row's text may cover

  vexa_text_arena text_;
  std::deque<source_chunk> chunks_;
  uint64_t chunk_base_ = 0;       // the number of chunks_.front()
  uint64_t chunks_start_ = 0;     // its arena position
  uint64_t shown_chunks_ = 0;     // chunks before this number are shown (laid out)
  uint64_t shown_end_ = 0;        // the arena position where they end
  std::deque<render_line> lines_;
  int kept_lines_ = 0;            // chunks that end in a line feed
  int line_limit_ = 0;
  int frozen_ = 0;
  int clear_pending_ = 0;         // cleared while frozen: the text before
  uint64_t cleared_chunk_ = 0;    // this chunk (at this arena position) goes
  uint64_t cleared_pos_ = 0;      // at the thaw
  int held_background_ = 0;       // set_colors while frozen: shown at thaw
  uint8_t attr_ = 0;
  uint8_t color_code_ = 0;
  uint64_t laid_out_end_ = 0;
  int64_t last_line_width_ = 0;
  int skip_leading_newlines_ = 1;
  int column_ = 0;  // modulo 8: all a TAB needs

  int client_width_ = 0;
  int client_height_ = 0;
  int last_width_ = -1;
  int layout_stale_ = 0;

  int display_pos_ = 0;
  int top_anchored_ = 0;
  int linewrap_ = 1;
  int scrollbar_shown_ = 1;
  int following_ = 1;
  int scroll_locked_ = 0;
  int lock_disabled_ = 0;
  int border_enabled_ = 0;
  const vexa_border_style* border_style_ = nullptr;
  vexa_border_style frame_style_{};

  vexa_color text_color_{255, 255, 255};
  vexa_color base_background_{0, 0, 0};
  vexa_color current_background_{0, 0, 0};

  int selecting_ = 0;
  int has_selection_ = 0;
  text_pos selection_start_{0, 0};
  text_pos selection_end_{0, 0};
  text_pos anchor_{0, 0};
  text_pos cursor_{0, 0};
  int url_click_pending_ = 0;
  int drag_speed_ = 0;

  uint64_t clears_ = 0;
  const std::deque<uint64_t>* highlights_ = nullptr;
  size_t highlight_length_ = 0;
  uint64_t highlight_current_ = 0;

  std::vector<int> row_widths_;
  int full_redraw_ = 1;

  vexa_color_flash_list flashes_;
  vexa_tick_timer* flash_timer_ = nullptr;
  vexa_tick_timer* frame_timer_ = nullptr;
  vexa_tick_timer* drag_timer_ = nullptr;
};
