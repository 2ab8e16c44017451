/*
 * Loads one soundpack sound from an Ogg file into a sound_effect record and softens its ends.
 * load_from_file first checks that the path opens as a regular file, then decodes it within
 * kMaxSoundBytes and accepts only 44100 Hz mono or stereo. An accepted sound gets its fades and
 * its samples are moved into the record. A missing file returns 0 and leaves the record untouched,
 * while every other failure marks it unusable and returns 1.
 */
#include "audio/vexa_sound_effect.h"

#include <cstdio>

#include "audio/vexa_ogg_decode.h"
#include "audio/vexa_regular_file.h"
#include "core/vexa_log.h"

namespace {

constexpr int kPlayRate = 44100;

// Only a probe: the file is closed again at once, and a missing file, a directory or a FIFO all
// give 0.
int file_can_be_opened(const char* path) {
  FILE* file = open_regular_file(path);
  if (!file) return 0;
  fclose(file);
  return 1;
}

// Such a file is refused for good: it is never tried again this run.
int mark_unusable(sound_effect* record) {
  record->state = sound_effect::unusable;
  return 1;
}

}  // namespace

void apply_fades(std::vector<int16_t>& samples, int rate, int channels) {
  // n counts interleaved samples in 5 ms: 441 for 44100 Hz stereo and 220 for mono (220.5
  // truncated); a sound with fewer frames than n is left untouched.
  const int64_t n = static_cast<int64_t>(rate) * channels * 5 / 1000;
  const int64_t count = static_cast<int64_t>(samples.size());
  if (n <= 0 || channels <= 0 || count / channels < n) return;
  // Sample i is scaled by i/n, so the first sample becomes 0; the product is computed in int64_t,
  // so it cannot overflow.
  for (int64_t i = 0; i < n; ++i) samples[i] = static_cast<int16_t>(i * samples[i] / n);
  // The same ramp in reverse, counted from the end, so the very last sample becomes 0.
  for (int64_t j = 0; j < n; ++j) {
    int16_t& sample = samples[count - 1 - j];
    sample = static_cast<int16_t>(j * sample / n);
  }
}

int load_from_file(sound_effect* record, const char* path) {
  if (!file_can_be_opened(path)) return 0;
  vexa_decoded_sound decoded;
  switch (vexa_ogg_decode_from_file_to_memory(path, kMaxSoundBytes, &decoded)) {
    case 0:
      break;
    // The file opened during the probe but not during the decode, so it is treated as missing and
    // the record is left untouched.
    case 1:
      if (log_level > 1) log_printf("Error in vexa_soundpack::load_from_file() - cannot open '%s'.\n", path);
      return 0;
    case 2:
      if (log_level > 1) log_printf("Error in vexa_soundpack::load_from_file() - bad file format for '%s'.\n", path);
      return mark_unusable(record);
    case 3:
      if (log_level > 1) {
        log_printf("Error in vexa_soundpack::load_from_file() - file '%s' exceeds available decode space.\n", path);
      }
      return mark_unusable(record);
    default:
      if (log_level > 1) log_printf("Error in vexa_soundpack::load_from_file() - decode failed for file '%s'.\n", path);
      return mark_unusable(record);
  }
  if (decoded.rate != kPlayRate) {
    if (log_level > 1) {
      log_printf("Error in vexa_soundpack::load_from_file() - file '%s' had unusable sample rate %d.\n", path,
                 decoded.rate);
    }
    return mark_unusable(record);
  }
  if (decoded.channels != 1 && decoded.channels != 2) {
    if (log_level > 1) {
      log_printf("Error in vexa_soundpack::load_from_file() - file '%s' had unusable channel count %d.\n", path,
                 decoded.channels);
    }
    return mark_unusable(record);
  }
  apply_fades(decoded.samples, decoded.rate, decoded.channels);
  record->samples = std::move(decoded.samples);
  record->channels = decoded.channels;
  record->state = sound_effect::loaded;
  return 1;
}
