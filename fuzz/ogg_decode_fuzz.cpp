// Arbitrary bytes as a soundpack file: decoded with the soundpack's limit.
// Whatever the header claims, the result stays within the limit and a
// failure leaves nothing behind.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "audio/vexa_ogg_decode.h"
#include "audio/vexa_sound_effect.h"
#include "core/vexa_log.h"

namespace {

// One file per process, rewritten for every input and removed at exit.
struct input_file {
  input_file() {
    char name[] = "/tmp/ogg_decode_fuzz_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) abort();
    close(fd);
    path = name;
  }
  ~input_file() { unlink(path.c_str()); }
  std::string path;
};

const std::string& input_path() {
  static const input_file file;
  return file.path;
}

}  // namespace

// Tremor itself loses a few bytes on some broken headers (its own
// allocation, freed by nothing we can call); our code's leaks still count.
extern "C" const char* __lsan_default_suppressions() { return "leak:libvorbisidec.so"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  log_level = 0;
  FILE* file = fopen(input_path().c_str(), "wb");
  if (!file) abort();
  if (size && fwrite(data, 1, size, file) != size) abort();
  fclose(file);
  vexa_decoded_sound sound;
  const int result = vexa_ogg_decode_from_file_to_memory(input_path().c_str(), kMaxSoundBytes, &sound);
  if (result < 0 || result > 3) abort();
  if (result != 0 && !sound.samples.empty()) abort();
  if (sound.size_bytes() > kMaxSoundBytes) abort();
  if (result == 0 && (sound.channels < 1 || sound.size_bytes() % (2 * sound.channels) != 0)) abort();
  return 0;
}
