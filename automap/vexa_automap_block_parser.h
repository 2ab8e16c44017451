// Reads a "map" block: the move character, five sections of lines (the two
// kinds of boundaries, the two diagonal values, the rooms) and a last
// character that may start a zoom effect. A state machine over the bytes,
// which it treats as unsigned; a line longer than its row is cut and
// reported, and data that ends early leaves the rest of the grid empty.
#pragma once

#include <cstddef>

#include "automap/vexa_automap_grid.h"

struct vexa_automap_block {
  vexa_automap_grid grid;
  unsigned char move = 0;  // 0: the data was empty
  unsigned char last = 0;  // 0: none
};

void parse_automap_block(const char* data, size_t len, vexa_automap_block& block);
