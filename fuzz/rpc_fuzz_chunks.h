// Input of the RPC fuzz targets: the first byte seeds how the rest is cut
// into reads, so that the same stream also arrives in odd pieces.
#pragma once

#include <cstddef>
#include <cstdint>

// Calls feed(bytes, length) for each piece of data[1..size); the pieces are
// 1 to 64 bytes long, or the whole rest at once when the seed is 0.
template <class Feed>
void feed_in_chunks(const uint8_t* data, size_t size, Feed feed) {
  if (size == 0) return;
  uint32_t seed = data[0];
  const unsigned char* rest = data + 1;
  size_t left = size - 1;
  while (left > 0) {
    size_t piece = left;
    if (data[0] != 0) {
      seed = seed * 1103515245u + 12345u;
      piece = 1 + (seed >> 16) % 64;
      if (piece > left) piece = left;
    }
    feed(rest, static_cast<int>(piece));
    rest += piece;
    left -= piece;
  }
}
