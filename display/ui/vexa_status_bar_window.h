// The window of the status bar: it gives the bar its size, the UI font, the
// icons, clicks and the pointer position for tooltips, and shows the bar's
// pixels. The bar asks for a repaint at most once per render.
#pragma once

#include "display/ui/vexa_embedded_window.h"
#include "display/vexa_status_bar.h"
#include "display/vexa_status_display_view.h"

class wxMouseEvent;

class vexa_status_bar_window : public vexa_embedded_window, public vexa_status_display_view {
 public:
  // The owner (the main window) outlives this window.
  vexa_status_bar_window(wxWindow* parent, vexa_status_bar_owner& owner);

  vexa_status_bar& bar() { return bar_; }
  // The scroll-lock icon and the five status icons, decoded at boot; null
  // leaves a gap. The images outlive this window.
  void set_icon_images(const vexa_bitmap* lock, const vexa_bitmap* const (&icons)[vexa_status_bar::kIcons]) {
    bar_.set_icon_images(lock, icons);
  }

  // vexa_embedded_window
  void on_resize(int size_changed) override;
  void render(vexa_bitmap& bitmap) override;
  void ui_font_changed() override;

  // vexa_status_display_view
  void request_repaint() override { refresh(); }

 private:
  void on_left_down(wxMouseEvent& event);
  void on_motion(wxMouseEvent& event);

  vexa_status_bar bar_;
  const wchar_t* tooltip_shown_ = nullptr;  // one of the bar's own texts
};
