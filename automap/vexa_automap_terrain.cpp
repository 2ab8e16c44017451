/*
 * Keeps one process-wide terrain colour table, filled from four parallel colour lists or from the
 * metadata message that carries them, and answers lookups by terrain index. Each call to
 * set_terrain_table replaces the whole table.
 */
#include "automap/vexa_automap_terrain.h"

#include <algorithm>

#include "client_interface/tolvik_rpc_messages.pb.h"

namespace {

// A function-local static, built on first use and shared by every caller.
std::vector<vexa_automap_terrain_colors>& table() {
  static std::vector<vexa_automap_terrain_colors> entries;
  return entries;
}

// Each channel at percent of the colour, capped at 255.
vexa_color scaled(uint32_t rgb, int percent) {
  // For example, 0xC86400 at 120 percent gives red 240, green 120 and blue 0.
  auto channel = [&](int shift) { return std::min(255, static_cast<int>((rgb >> shift) & 0xff) * percent / 100); };
  return vexa_color{channel(16), channel(8), channel(0)};
}

}  // namespace

void set_terrain_table(const std::vector<uint32_t>& base, const std::vector<uint32_t>& aux,
                       const std::vector<uint32_t>& shade, const std::vector<uint32_t>& highlight) {
  // Entries beyond the shortest list are dropped; if any list is empty, the table ends up empty.
  const size_t n = std::min({base.size(), aux.size(), shade.size(), highlight.size()});
  std::vector<vexa_automap_terrain_colors>& entries = table();
  entries.assign(n, vexa_automap_terrain_colors{});
  for (size_t k = 0; k < n; ++k) {
    entries[k].base = scaled(base[k], 100);
    // A value of 0 counts as unset: shade then falls back to base at 85 percent, and highlight to
    // base at 120 percent.
    entries[k].shade = shade[k] != 0 ? scaled(shade[k], 100) : scaled(base[k], 85);
    entries[k].highlight = highlight[k] != 0 ? scaled(highlight[k], 100) : scaled(base[k], 120);
  }
}

void set_terrain_table(const tolvik_rpc::room_terrain_metadata& message) {
  auto list = [](const google::protobuf::RepeatedField<uint32_t>& field) {
    // Copies the repeated field into the vector form that the other overload takes.
    return std::vector<uint32_t>(field.begin(), field.end());
  };
  set_terrain_table(list(message.base_color()), list(message.aux_color()), list(message.shade_color()),
                    list(message.highlight_color()));
}

vexa_automap_terrain_colors terrain_colors(int index) {
  const std::vector<vexa_automap_terrain_colors>& entries = table();
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return vexa_automap_terrain_colors{};
  return entries[static_cast<size_t>(index)];
}

int terrain_table_size() { return static_cast<int>(table().size()); }
