// The mixing engine: the process-wide active and finished playout lists,
// the enabled and starting flags, and the stream callback that sums the
// playouts into 16-bit stereo. Runs without a device; vexa_audio_device
// drives it from PortAudio.
#pragma once

#include <cstdint>
#include <memory>

#include "audio/vexa_audio_object.h"

// A 32-bit sum of samples compressed into 16 bits; continuous, full scale
// at eight times full-scale input.
int16_t soft_limit(int32_t sum);

// Hands a fully built playout to the engine; it sounds from the next buffer.
// With audio off it is destroyed at once (so are all active playouts). Then
// the finished playouts are destroyed, on the calling thread.
void add_playout(std::unique_ptr<vexa_audio_object> playout);

// Destroys the finished playouts and, with audio off, the active ones too.
void clear_out_playouts();

// Mixes frames of interleaved stereo into output and retires the playouts
// that ended. 1 while audio is enabled ("continue"), else 0 ("complete").
int audio_mix_callback(int16_t* output, unsigned long frames);

// The flags the audio thread reads; the device sets them.
int audio_enabled();
int audio_starting();
void set_audio_enabled(int on);
void set_audio_starting(int on);

// For tests and diagnostics: playouts on each list now.
int active_playout_count();
int finished_playout_count();
