#include "display/vexa_ansi_display.h"

#include <string>

#include "core/vexa_log.h"

vexa_ansi_display::vexa_ansi_display(vexa_textctrl_view& view)
    : vexa_textctrl(view), surface_(*this), stream_(surface_, *this) {
  set_border_enabled(1);
  stream_.reset_colors();
}

// The pane keeps its text in its own records, which are the history too:
// a history entry is a colour run of them. The clipboard's wide string
// stands where the toolkit's string was.
void vexa_ansi_display::decoder::log_surface_record_sizes() {
  log_printf("size of vexa_textctrl_chunk        %5d\n", vexa_textctrl::chunk_record_bytes());
  log_printf("size of vexa_textctrl_render_line  %5d\n", vexa_textctrl::render_line_record_bytes());
  log_printf("size of wxString                   %5d\n", static_cast<int>(sizeof(std::wstring)));
  log_printf("size of vexa_render_list           %5d\n", vexa_textctrl::chunk_record_bytes());
  log_printf("entries in render list   %8d\n", display_.run_count());
}
