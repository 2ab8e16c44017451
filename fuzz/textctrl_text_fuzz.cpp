// Game text through the scrollback control: appended in segments at a pane
// width taken from the input, laid out again at another width, painted,
// clicked for addresses and read as a colour flash. Nothing may read or
// write out of bounds, and an address found must hold the clicked offset.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "automap/vexa_bitmap.h"
#include "core/vexa_tick_timer.h"
#include "display/vexa_textctrl.h"
#include "display/vexa_url_finder.h"
#include "tests/support/fake_glyph_source.h"
#include "tests/support/null_textctrl_view.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int width = 1 + data[0];
  const int height = 1 + data[1] % 64;
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

  null_textctrl_view view;
  {
    vexa_textctrl ctrl(view);
    ctrl.set_font(fake_font(), data[1] & 1);
    ctrl.on_resize(width * 2, height);
    size_t from = 0;
    while (from <= text.size()) {
      size_t to = text.find('\0', from);
      if (to == std::string::npos) to = text.size();
      ctrl.append_text(text.substr(from, to - from).c_str());
      from = to + 1;
    }
    ctrl.on_resize(width, height);
    vexa_bitmap bitmap(width, height);
    ctrl.render(bitmap);
    for (int line = 0; line <= ctrl.last_line(); ++line) {
      const std::string row = ctrl.line_text(line);
      for (size_t i = 0; i < row.size(); i += 7) ctrl.url_clicked_on(line, static_cast<int>(i));
      std::string url;
      int first = 0, last = 0;
      for (int a = 0; a < static_cast<int>(row.size()) && a < 64; ++a) {
        if (extract_url_at(row.c_str(), static_cast<int>(row.size()), a, url, first, last) &&
            (first < 0 || last >= static_cast<int>(row.size()) || first > a || last < a)) {
          abort();
        }
      }
    }
    ctrl.scroll_up(3);
    ctrl.render(bitmap);
    ctrl.parse_colorflash(text.c_str());
  }
  vexa_tick_timer::advance_all(60);  // frees the control's timers
  return 0;
}
