// The playouts of this program: sample data held in memory (mono or stereo)
// and the synthesised wall-bump tone.
#pragma once

#include <cstdint>

#include "audio/vexa_audio_object.h"

class vexa_playout_counter;

// Plays 16-bit samples it does not own; the data must outlive the playout.
// With an owner, the owner counts this playout while it lives.
class vexa_audio_playout_memory : public vexa_audio_object {
 public:
  ~vexa_audio_playout_memory() override;

 protected:
  vexa_audio_playout_memory(const int16_t* data, int64_t size_bytes, vexa_playout_counter* owner);
  int16_t sample_at(int64_t byte_position) const;

  int64_t position_ = 0;  // bytes
  const unsigned char* data_;
  int64_t size_;  // bytes
  vexa_playout_counter* owner_;
};

class vexa_audio_playout_mono_memory : public vexa_audio_playout_memory {
 public:
  vexa_audio_playout_mono_memory(const int16_t* data, int64_t size_bytes, vexa_playout_counter* owner)
      : vexa_audio_playout_memory(data, size_bytes, owner) {}
  int next_sample(int16_t* left, int16_t* right) override;
};

class vexa_audio_playout_stereo_memory : public vexa_audio_playout_memory {
 public:
  vexa_audio_playout_stereo_memory(const int16_t* data, int64_t size_bytes, vexa_playout_counter* owner)
      : vexa_audio_playout_memory(data, size_bytes, owner) {}
  int next_sample(int16_t* left, int16_t* right) override;
};

// About 15 ms of a triangle wave near 100 Hz: 660 frames.
class vexa_audio_wall_bump : public vexa_audio_object {
 public:
  static constexpr int kLimit = 8192;
  int next_sample(int16_t* left, int16_t* right) override;

 private:
  int remaining_ = 661;
  int16_t step_ = 74;
  int16_t value_ = 0;
};
