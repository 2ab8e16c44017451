// Decoding an Ogg Vorbis file into 16-bit PCM in memory, with Tremor.
#pragma once

#include <cstdint>
#include <vector>

struct vexa_decoded_sound {
  std::vector<int16_t> samples;  // interleaved when stereo
  int64_t size_bytes() const { return static_cast<int64_t>(samples.size()) * 2; }
  int rate = 0;
  int channels = 0;
};

// 0 success, 1 cannot open, 2 not a usable Ogg Vorbis stream (broken, or
// holding no samples), 3 too large for max_bytes (or max_bytes below 1024).
// Never allocates more than max_bytes for the samples, whatever the header says.
int vexa_ogg_decode_from_file_to_memory(const char* path, int64_t max_bytes, vexa_decoded_sound* result);
