// The window of a button pane: it hands the group its size and the pointer,
// shows the tooltip of the button under the pointer and paints the group's
// pixels. The buttons themselves live in the group, toolkit-free; a whole
// group is one window, so a burst of button updates costs one repaint.
#pragma once

#include <string>

#include "display/ui/vexa_embedded_window.h"
#include "display/vexa_button_view.h"

class vexa_button_group;
class wxMouseEvent;

class vexa_button_pane_window : public vexa_embedded_window, public vexa_button_view {
 public:
  vexa_button_pane_window(wxWindow* parent, const wxString& name, const wxSize& size);

  // vexa_embedded_window
  void on_resize(int size_changed) override;
  void render(vexa_bitmap& bitmap) override;
  void theme_changed() override;
  // The labels are in the UI font.
  void ui_font_changed() override;

  // vexa_button_view: repaints wait for the toolkit's next paint.
  void request_repaint() override;

 protected:
  // The group lives in the derived window, as long as the window.
  void set_group(vexa_button_group& group);

 private:
  void on_mouse(wxMouseEvent& event);
  void on_leave(wxMouseEvent& event);
  void show_tooltip_at(int x, int y);

  vexa_button_group* group_ = nullptr;
  std::string tooltip_;
  bool repaint_pending_ = false;
};
