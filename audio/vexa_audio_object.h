// A playout: one sounding thing that yields stereo 16-bit frames to the mixer.
#pragma once

#include <cstdint>

class vexa_audio_object {
 public:
  vexa_audio_object() = default;
  virtual ~vexa_audio_object() = default;
  vexa_audio_object(const vexa_audio_object&) = delete;
  vexa_audio_object& operator=(const vexa_audio_object&) = delete;

  // 1 and one frame while the sound lasts; 0 once it has ended, and then the
  // frame is not used.
  virtual int next_sample(int16_t* left, int16_t* right) = 0;

  // The engine's link in its active or finished list.
  vexa_audio_object* next = nullptr;
};
