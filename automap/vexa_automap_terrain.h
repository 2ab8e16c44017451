// The terrain table: the colours of each terrain type, from the server's
// terrain metadata. Process-wide, like the message that fills it.
#pragma once

#include <cstdint>
#include <vector>

#include "automap/vexa_color.h"

namespace tolvik_rpc {
class room_terrain_metadata;
}

struct vexa_automap_terrain_colors {
  vexa_color base{0, 0, 0};
  vexa_color shade{0, 0, 0};
  vexa_color highlight{0, 0, 0};
};

// Entry k takes the k-th value of each list; the table is as long as the
// shortest list. Colours are 0xRRGGBB; the auxiliary colour draws nothing.
void set_terrain_table(const std::vector<uint32_t>& base, const std::vector<uint32_t>& aux,
                       const std::vector<uint32_t>& shade, const std::vector<uint32_t>& highlight);
void set_terrain_table(const tolvik_rpc::room_terrain_metadata& message);
// Black for an index outside the table, negative ones included.
vexa_automap_terrain_colors terrain_colors(int index);
int terrain_table_size();
