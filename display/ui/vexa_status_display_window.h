// The window of the gauge pane: it gives the pane its size, the UI font and
// the pointer position for tooltips, and shows the pane's pixels. The pane
// asks for a repaint at most once per render.
#pragma once

#include "display/ui/vexa_embedded_window.h"
#include "display/vexa_status_display.h"
#include "display/vexa_status_display_view.h"

class wxMouseEvent;

class vexa_status_display_window : public vexa_embedded_window, public vexa_status_display_view {
 public:
  // The host (the main window) outlives this window.
  vexa_status_display_window(wxWindow* parent, vexa_status_display_host& host);

  vexa_status_display& gauges() { return gauges_; }

  // vexa_embedded_window
  void on_resize(int size_changed) override;
  void render(vexa_bitmap& bitmap) override;
  void ui_font_changed() override;

  // vexa_status_display_view
  void request_repaint() override { refresh(); }

 private:
  void on_motion(wxMouseEvent& event);

  vexa_status_display gauges_;
  const wchar_t* tooltip_shown_ = nullptr;  // one of the pane's own texts
};
