// The window of a text pane: it gives the text control its size, mouse and
// scroll bar, shows the control's pixels and carries its clipboard copies.
// Everything else happens in the control. The control asks for repaints and
// scroll bar moves at every append; the window keeps only the last of each
// and hands them to the toolkit once per tick (flush_view), as a burst of
// game text would otherwise spend its time in the toolkit. A repaint asked
// for after a quiet spell goes to the toolkit at once (a typed line's echo
// shows without delay); while text streams the pane moves at most every
// kFrameMs and its scroll bar every kScrollbarMs. A paint the toolkit asks for on its own (the
// scroll bar redrawn, the pane uncovered) shows the pixels already drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "display/ui/vexa_embedded_window.h"
#include "display/vexa_textctrl.h"
#include "display/vexa_textctrl_view.h"

class wxScrollBar;
class wxScrollEvent;
class wxMouseEvent;
class wxMouseCaptureLostEvent;

class vexa_textctrl_window : public vexa_embedded_window, public vexa_textctrl_view {
 public:
  static constexpr int kFrameMs = 66;
  static constexpr int kScrollbarMs = 100;  // the bar redraws with a round trip to the X server

  vexa_textctrl_window(wxWindow* parent, const wxString& name, const wxSize& size);
  ~vexa_textctrl_window() override;

  // The control is made with this window as its view and lives as long.
  template <typename Control, typename... Args>
  Control& make_control(Args&&... args) {
    auto control = std::make_unique<Control>(*this, std::forward<Args>(args)...);
    Control& made = *control;
    control_ = std::move(control);
    font_changed();
    return made;
  }
  vexa_textctrl& control() { return *control_; }

  // Once per tick: the scroll bar takes its newest place, and a pane that
  // waits for a repaint longer than max_wait_ms is painted now, so text
  // pouring in keeps moving on screen however busy the loop is.
  void flush_view(int max_wait_ms);

  // vexa_embedded_window
  void on_resize(int size_changed) override;
  void render(vexa_bitmap& bitmap) override;
  void font_changed() override;
  void border_style_changed() override;

  // vexa_textctrl_view
  void request_repaint() override;
  void set_scrollbar(int position, int thumb_size, int range, int page_size) override;
  void place_scrollbar(bool shown) override;
  int scrollbar_width() const override;
  void capture_mouse() override;
  void release_mouse() override;
  void set_clipboard_text(const std::wstring& text) override;

 private:
  void on_mouse(wxMouseEvent& event);
  void on_capture_lost(wxMouseCaptureLostEvent& event);
  void on_scroll(wxScrollEvent& event);

  struct scrollbar_state {
    int position = 0, thumb_size = 0, range = 0, page_size = 0;
    bool operator==(const scrollbar_state& o) const {
      return position == o.position && thumb_size == o.thumb_size && range == o.range && page_size == o.page_size;
    }
    bool operator!=(const scrollbar_state& o) const { return !(*this == o); }
  };

  wxScrollBar* scroll_bar_;
  std::unique_ptr<vexa_textctrl> control_;
  scrollbar_state wanted_scrollbar_;
  scrollbar_state shown_scrollbar_;
  bool repaint_pending_ = false;  // asked for, not rendered yet
  bool refresh_sent_ = false;     // and handed to the toolkit
  uint64_t repaint_asked_ms_ = 0;
  uint64_t rendered_ms_ = 0;
  uint64_t scrollbar_moved_ms_ = 0;
  int rendered_width_ = 0;   // the bitmap's size at the last render: a new
  int rendered_height_ = 0;  // bitmap has nothing drawn in it yet
};
