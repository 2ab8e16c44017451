// The text of one channel tab: tilde-coded channel text on a scrollback pane
// that opens its top border under its own tab, so the selected tab joins the
// text below it.
#pragma once

#include "display/vexa_ansi_display.h"

class vexa_channel_button;

class vexa_channel_display : public vexa_ansi_display {
 public:
  explicit vexa_channel_display(vexa_textctrl_view& view) : vexa_ansi_display(view) {}

  // The tab above the display, placed in the display's own x coordinates;
  // null for none.
  void set_button(vexa_channel_button* button) { button_ = button; }
  vexa_channel_button* button() const { return button_; }

 protected:
  void border_drawn(vexa_bitmap& bitmap, int inset) override;

 private:
  vexa_channel_button* button_ = nullptr;
};
