#include "display/vexa_ansi_display.h"

vexa_ansi_display::vexa_ansi_display(vexa_textctrl_view& view)
    : vexa_textctrl(view), surface_(*this), stream_(surface_) {
  set_border_enabled(1);
  stream_.reset_colors();
}
