/*
 * Playouts that read 16-bit samples from a byte buffer in memory, either mono or interleaved
 * stereo, and one that generates a wave bouncing between plus and minus a limit. A memory playout
 * tells its optional counter when it is made and when it is destroyed.
 */
#include "audio/vexa_audio_playouts.h"

#include <cstring>

#include "audio/vexa_playout_counter.h"

vexa_audio_playout_memory::vexa_audio_playout_memory(const int16_t* data, int64_t size_bytes,
                                                     vexa_playout_counter* owner)
    : data_(reinterpret_cast<const unsigned char*>(data)), size_(size_bytes), owner_(owner) {
  if (owner_) owner_->increase();
}

vexa_audio_playout_memory::~vexa_audio_playout_memory() {
  if (owner_) owner_->decrease();
}

int16_t vexa_audio_playout_memory::sample_at(int64_t byte_position) const {
  int16_t sample;
  // memcpy reads the sample without assuming the byte buffer is 2-byte aligned.
  std::memcpy(&sample, data_ + byte_position, sizeof sample);
  return sample;
}

int vexa_audio_playout_mono_memory::next_sample(int16_t* left, int16_t* right) {
  // Both bytes of a sample must be present: with size 5, positions 0 and 2 play and position 4
  // ends the sound, so an odd last byte is never played.
  if (position_ + 1 >= size_) return 0;
  *left = *right = sample_at(position_);
  position_ += 2;
  return 1;
}

int vexa_audio_playout_stereo_memory::next_sample(int16_t* left, int16_t* right) {
  if (position_ + 3 >= size_) return 0;
  *left = sample_at(position_);
  *right = sample_at(position_ + 2);
  position_ += 4;
  return 1;
}

int vexa_audio_wall_bump::next_sample(int16_t* left, int16_t* right) {
  // The step is applied before the limit test, so the wave peaks a step past the limit.
  value_ = static_cast<int16_t>(value_ + step_);
  if (value_ >= kLimit || value_ <= -kLimit) step_ = static_cast<int16_t>(-step_);
  *left = *right = value_;
  // The value from this call is still output on the call that returns 0.
  --remaining_;
  return remaining_ > 0 ? 1 : 0;
}
