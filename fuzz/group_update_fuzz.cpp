// Arbitrary bytes as the text of a "group" tag: read into members and drawn
// at a width taken from the input, in a style and placement taken from it.
// The list stays within its cap, every name within its length, and the rows
// lie inside the height the pane asks for.
#include <cstddef>
#include <cstdint>
#include <string>

#include "automap/vexa_bitmap.h"
#include "core/vexa_log.h"
#include "display/vexa_group_display.h"
#include "display/vexa_group_display_render.h"
#include "tests/support/fake_glyph_source.h"
#include "tests/support/null_group_display_view.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  log_level = 0;
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

  null_group_display_view view;
  vexa_group_display display(view);
  display.set_font(fake_font());
  display.set_placement(1 + (data[1] & 1));
  display.update(text.c_str());

  const auto& members = display.members();
  const auto& rows = display.rows();
  if (members.size() > static_cast<size_t>(vexa_group_display::kMaxMembers)) __builtin_trap();
  if (rows.size() != members.size()) __builtin_trap();
  for (size_t i = 0; i < members.size(); ++i) {
    if (members[i].name.size() > static_cast<size_t>(vexa_group_display::kMaxNameLength)) __builtin_trap();
    if (rows[i].top < 1 || rows[i].top + rows[i].height > display.preferred_height()) __builtin_trap();
  }

  vexa_group_display_settings settings;
  settings.group_status_display = (data[1] >> 1) % 3;
  settings.group_status_inverted_bars = (data[1] >> 3) & 1;
  vexa_bitmap bitmap(1 + data[0], display.preferred_height());
  render_group_display(bitmap, display, settings);
  for (int y = 0; y < bitmap.height(); y += 7) display.tooltip_at(y);
  return 0;
}
