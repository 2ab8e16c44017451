// The window of a text pane: it gives the text control its size, mouse and
// scroll bar, shows the control's pixels and carries its clipboard copies.
// Everything else happens in the control.
#pragma once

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

  wxScrollBar* scroll_bar_;
  std::unique_ptr<vexa_textctrl> control_;
};
