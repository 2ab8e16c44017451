/*
 * Hosts a text control and stands between it and the toolkit: mouse and scroll bar events go to
 * the control, and the control's repaint and scroll bar requests are held and thinned out.
 * request_repaint marks a repaint pending and refreshes at once only if the last render is at
 * least kFrameMs old. Otherwise flush_view, called each tick, sends the refresh later, moves the
 * bar no more often than every kScrollbarMs, and forces a paint after max_wait_ms. Until
 * make_control installs a control, the handlers and on_resize do nothing.
 */
#include "display/ui/vexa_textctrl_window.h"

#include <wx/scrolbar.h>
#include <wx/settings.h>

#include "core/vexa_clock.h"
#include "display/ui/vexa_clipboard.h"
#include "display/ui/vexa_shared_fonts.h"
#include "display/ui/vexa_wx_mouse_event.h"

vexa_textctrl_window::vexa_textctrl_window(wxWindow* parent, const wxString& name, const wxSize& size)
    : vexa_embedded_window(parent, wxID_ANY, name, wxDefaultPosition, size),
      scroll_bar_(new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL,
                                  wxDefaultValidator, "scrollBar")) {
  // Each of these nine event types has a kind in to_vexa_mouse_event, so the control never gets a
  // mouse event of kind other from this window.
  for (const wxEventTypeTag<wxMouseEvent>& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_DCLICK,
                                 wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MOTION, wxEVT_MOUSEWHEEL}) {
    Bind(type, &vexa_textctrl_window::on_mouse, this);
  }
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &vexa_textctrl_window::on_capture_lost, this);
  // Scroll events come from the bar, so they are bound on the bar and not on the pane.
  for (const wxEventTypeTag<wxScrollEvent>& type : {wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_CHANGED, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                                 wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM}) {
    scroll_bar_->Bind(type, &vexa_textctrl_window::on_scroll, this);
  }
  // Shown once the pane has a size that holds it (place_scrollbar).
  scroll_bar_->Hide();
}

// The control goes first: it may still hand its view a last request.
vexa_textctrl_window::~vexa_textctrl_window() {
  if (HasCapture()) ReleaseMouse();
  control_.reset();
}

// The size_changed flag is unused: the control always gets the whole client size.
void vexa_textctrl_window::on_resize(int) {
  if (!control_) return;
  const wxSize size = GetClientSize();
  control_->on_resize(size.GetWidth(), size.GetHeight());
}

void vexa_textctrl_window::render(vexa_bitmap& bitmap) {
  // A bitmap whose size differs from the last render has nothing drawn in it, so it is drawn even
  // with no repaint pending.
  const bool fresh_bitmap = bitmap.width() != rendered_width_ || bitmap.height() != rendered_height_;
  // If a repaint is pending but still held back (refresh not sent), this paint shows the old
  // pixels, and the repaint waits for the refresh that flush_view sends.
  if (!fresh_bitmap && !(repaint_pending_ && refresh_sent_)) return;
  repaint_pending_ = false;
  refresh_sent_ = false;
  rendered_ms_ = clock_ms();
  rendered_width_ = bitmap.width();
  rendered_height_ = bitmap.height();
  if (control_) {
    control_->render(bitmap);
  } else {
    // With no control yet, the base window draws the bitmap.
    vexa_embedded_window::render(bitmap);
  }
}

void vexa_textctrl_window::font_changed() {
  if (!control_) return;
  // make_control also calls this right after it installs the control, so a new control starts with
  // the shared font.
  control_->set_font(shared_text_font().glyphs(), shared_text_font().compact());
  Refresh(false);
}

void vexa_textctrl_window::border_style_changed() { Refresh(false); }

void vexa_textctrl_window::request_repaint() {
  // Later requests before the next render are dropped, so repaint_asked_ms_ keeps the time of the
  // first request, which flush_view measures max_wait_ms against.
  if (repaint_pending_) return;
  repaint_pending_ = true;
  repaint_asked_ms_ = clock_ms();
  // Example: last render at 1000 ms and a request at 1080 gives 80 >= 66, so the refresh goes at
  // once. A request at 1030 gives 30 < 66, so it only stays pending until flush_view sees 1066
  // passed.
  if (repaint_asked_ms_ - rendered_ms_ >= static_cast<uint64_t>(kFrameMs)) {
    refresh_sent_ = true;
    Refresh(false);
  }
}

void vexa_textctrl_window::set_scrollbar(int position, int thumb_size, int range, int page_size) {
  // The request is only stored, so a burst of calls costs one toolkit call in flush_view.
  wanted_scrollbar_ = {position, thumb_size, range, page_size};
}

void vexa_textctrl_window::flush_view(int max_wait_ms) {
  // Most ticks, most panes: nothing to do.
  if (!repaint_pending_ && wanted_scrollbar_ == shown_scrollbar_) return;
  const uint64_t now = clock_ms();
  // Example: if the bar moved at 500 ms and a new state arrives at 560, it stays wanted until a
  // tick at 600 or later applies the newest state.
  if (wanted_scrollbar_ != shown_scrollbar_ && now - scrollbar_moved_ms_ >= static_cast<uint64_t>(kScrollbarMs)) {
    const scrollbar_state& s = wanted_scrollbar_;
    scroll_bar_->SetScrollbar(s.position, s.thumb_size, s.range, s.page_size);
    shown_scrollbar_ = s;
    scrollbar_moved_ms_ = now;
  }
  if (!repaint_pending_) return;
  // This sends a request that request_repaint held back, once kFrameMs have passed since the last
  // render.
  if (!refresh_sent_ && now - rendered_ms_ >= static_cast<uint64_t>(kFrameMs)) {
    refresh_sent_ = true;
    Refresh(false);
  }
  // Update paints synchronously. It is used only for a refresh already sent, on a pane shown on
  // screen, whose first request is at least max_wait_ms old.
  if (refresh_sent_ && IsShownOnScreen() && now - repaint_asked_ms_ >= static_cast<uint64_t>(max_wait_ms)) Update();
}

// A scroll bar squeezed below its own minimum upsets the toolkit: a pane too
// small for one goes without.
void vexa_textctrl_window::place_scrollbar(bool shown) {
  const wxSize size = GetClientSize();
  const int width = scrollbar_width();
  const bool fits = size.GetWidth() >= width && size.GetHeight() >= scroll_bar_->GetBestSize().GetHeight();
  // When it fits, the bar takes the full height at the right edge of the client area.
  if (fits) scroll_bar_->SetSize(size.GetWidth() - width, 0, width, size.GetHeight());
  scroll_bar_->Show(shown && fits);
}

int vexa_textctrl_window::scrollbar_width() const {
  const int width = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, scroll_bar_);
  // A metric of zero or less falls back to the bar's own best width.
  return width > 0 ? width : scroll_bar_->GetBestSize().GetWidth();
}

void vexa_textctrl_window::capture_mouse() {
  // The guard means a second call does not capture again while capture is already held.
  if (!HasCapture()) CaptureMouse();
}

void vexa_textctrl_window::release_mouse() {
  if (HasCapture()) ReleaseMouse();
}

void vexa_textctrl_window::set_clipboard_text(const std::wstring& text) { set_clipboard_data(text); }

void vexa_textctrl_window::on_mouse(wxMouseEvent& event) {
  // Skip lets the toolkit's own handling of the event run as well.
  event.Skip();
  if (!control_) return;
  control_->mouse(to_vexa_mouse_event(event));
}

void vexa_textctrl_window::on_capture_lost(wxMouseCaptureLostEvent&) {
  if (control_) control_->mouse_capture_lost();
}

void vexa_textctrl_window::on_scroll(wxScrollEvent& event) {
  // Every scroll event kind, line and page steps included, passes only the bar's new position.
  if (control_) control_->scrollbar_thumb(event.GetPosition());
}
