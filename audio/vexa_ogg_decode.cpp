/*
 * Decodes an Ogg Vorbis file into 16-bit samples in memory through Tremor, reading the file with
 * stdio callbacks. vexa_ogg_decode_from_file_to_memory opens the file with open_regular_file,
 * hands it to ov_open_callbacks, checks the stream info and total frame count against max_bytes,
 * sizes the sample vector once, and lets decode_samples fill it with ov_read. Any nonzero outcome
 * empties and releases the samples, and ov_clear runs on every path after a successful open.
 */
#include "audio/vexa_ogg_decode.h"

#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <cstdio>

#include "audio/vexa_regular_file.h"
#include "core/library_code_notify.h"

namespace {

// The most bytes requested from ov_read in one call, and also the size of the probe buffer used to
// detect data past the expected end.
constexpr int kReadBytes = 4096;

// These adapt stdio to ov_callbacks: the void* is the FILE* given to ov_open_callbacks, and
// ov_clear closes the file through close_file, so the success path never calls fclose itself.
size_t read_file(void* buffer, size_t size, size_t count, void* file) {
  return fread(buffer, size, count, static_cast<FILE*>(file));
}
int seek_file(void* file, ogg_int64_t offset, int whence) {
  return fseeko(static_cast<FILE*>(file), static_cast<off_t>(offset), whence);
}
int close_file(void* file) { return fclose(static_cast<FILE*>(file)); }
long tell_file(void* file) { return static_cast<long>(ftello(static_cast<FILE*>(file))); }

const ov_callbacks kFileCallbacks = {read_file, seek_file, close_file, tell_file};

void warn(const char* text, int flags = VEXA_NOTIFY_PERR) { library_code_notify(text, flags, VEXA_MODULE_OGGDEC); }

// Decodes into samples (already sized to the expected bytes). 0, or 2 after a bitstream error.
int decode_samples(OggVorbis_File* vf, vexa_decoded_sound* result) {
  // The sample vector is filled as raw bytes, and the expected size is two bytes per sample.
  char* buffer = reinterpret_cast<char*>(result->samples.data());
  const int64_t expected = result->size_bytes();
  int64_t total = 0;
  int bitstream = 0;
  while (total < expected) {
    // Each read is capped at 4096 bytes and never reaches past the end; with 10000 bytes expected
    // the requests are 4096, 4096 and then 1808.
    const int want = static_cast<int>(std::min<int64_t>(kReadBytes, expected - total));
    const long got = ov_read(vf, buffer + total, want, &bitstream);
    // A return of 0 marks the end of the stream; a stream shorter than expected falls through to
    // the warning below and the vector is shrunk.
    if (got == 0) break;
    if (got < 0) {
      warn("Warning in vexa_ogg_decode_from_file_to_memory() - error in ogg bitstream.");
      return 2;
    }
    total += got;
  }
  if (total == expected) {
    // The header may have said less than the stream holds: what follows is dropped.
    char spill[kReadBytes];
    const long more = ov_read(vf, spill, kReadBytes, &bitstream);
    if (more > 0) {
      library_code_notifyf(VEXA_NOTIFY_PWARN, VEXA_MODULE_OGGDEC,
                           "Warning in vexa_ogg_decode_from_file_to_memory() - read data past end of buffer?  Got %ld, "
                           "expected %ld.",
                           static_cast<long>(total + more), static_cast<long>(expected));
    }
  } else {
    library_code_notifyf(VEXA_NOTIFY_PWARN, VEXA_MODULE_OGGDEC,
                         "Warning in vexa_ogg_decode_from_file_to_memory() - done reading, total size %ld, expected %ld.",
                         static_cast<long>(total), static_cast<long>(expected));
  }
  // Converts bytes to samples, so 9998 bytes give 4999 samples, and an odd total drops its last
  // byte.
  result->samples.resize(static_cast<size_t>(total / 2));
  return 0;
}

}  // namespace

int vexa_ogg_decode_from_file_to_memory(const char* path, int64_t max_bytes, vexa_decoded_sound* result) {
  // Limits below 1024 bytes are refused with outcome 3 before the file is opened.
  if (max_bytes < 1024) {
    warn("vexa_ogg_decode_from_file_to_memory() - max size smaller than 1024 bytes.", VEXA_NOTIFY_SOFTFAIL);
    return 3;
  }
  FILE* file = open_regular_file(path);
  if (!file) {
    library_code_notifyf(VEXA_NOTIFY_PERR, VEXA_MODULE_OGGDEC,
                         "Warning in vexa_ogg_decode_from_file_to_memory() - unable to open file '%s'.", path);
    return 1;
  }
  OggVorbis_File vf;
  if (ov_open_callbacks(file, &vf, nullptr, 0, kFileCallbacks) < 0) {
    // The open failed, so ov_clear will not run; the file is closed here instead.
    fclose(file);
    warn("Warning in vexa_ogg_decode_from_file_to_memory() - not an Ogg bitstream?");
    return 2;
  }
  int outcome = 0;
  const vorbis_info* info = ov_info(&vf, -1);
  if (!info || info->channels < 1) {
    warn("Warning in vexa_ogg_decode_from_file_to_memory() - unable to fetch vfile info.");
    outcome = 2;
  } else {
    result->rate = static_cast<int>(info->rate);
    result->channels = info->channels;
    // Header numbers are outside input: a negative or huge total must not
    // wrap the size or pass the limit.
    const int64_t frames = ov_pcm_total(&vf, -1);
    // The number of frames that fit in max_bytes at 2 bytes per sample on each channel; 1764000
    // bytes of stereo allow 441000 frames, which is 10 s at 44100 Hz.
    const int64_t limit_frames = max_bytes / (2 * info->channels);
    if (frames <= 0) {
      warn("Warning in vexa_ogg_decode_from_file_to_memory() - stream holds no samples.");
      outcome = 2;
    } else if (frames > limit_frames) {
      // This estimate is used only for the log line; it stops at INT64_MAX instead of overflowing.
      const int64_t estimate = frames > INT64_MAX / (2 * info->channels) ? INT64_MAX : frames * 2 * info->channels;
      library_code_notifyf(VEXA_NOTIFY_PERR, VEXA_MODULE_OGGDEC,
                           "Warning in vexa_ogg_decode_from_file_to_memory() - file is too large for constraint, "
                           "estimated size %ld.",
                           static_cast<long>(estimate));
      outcome = 3;
    } else {
      // Because frames is at most limit_frames, the zero-filled vector never exceeds max_bytes.
      result->samples.assign(static_cast<size_t>(frames * info->channels), 0);
      outcome = decode_samples(&vf, result);
    }
  }
  // Swapping with an empty vector frees the capacity; clear() alone would keep the memory
  // allocated.
  if (outcome != 0) std::vector<int16_t>().swap(result->samples);
  ov_clear(&vf);
  return outcome;
}
