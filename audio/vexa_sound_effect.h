// One sound of the soundpack: its decoded samples, kept for the rest of the
// run, and how many of its playouts sound now.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio/vexa_playout_counter.h"

// Decoded sounds are bounded to 10 seconds of 44100 Hz stereo 16-bit.
constexpr int64_t kMaxSoundBytes = 1764000;

struct sound_effect {
  enum load_state : int { not_loaded = 0, loaded = 3, loaded_custom = 5, unusable = 99 };

  std::vector<int16_t> samples;  // interleaved when stereo
  int64_t size_bytes() const { return static_cast<int64_t>(samples.size()) * 2; }
  int channels = 0;
  std::string key;  // "soundpack/" + name + ".ogg"
  int state = not_loaded;
  vexa_playout_counter playouts;
};

// 1 when a file was at path, whatever became of it (the record's state
// says: loaded, or unusable for good); 0 when there was none to open.
int load_from_file(sound_effect* record, const char* path);

// 5 ms fades at both ends, so that no sound starts or stops with a click.
void apply_fades(std::vector<int16_t>& samples, int rate, int channels);
