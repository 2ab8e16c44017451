// Decoding real files against oggdec, the size limits, and files that lie
// or are no sound at all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "audio/vexa_ogg_decode.h"
#include "audio/vexa_sound_effect.h"
#include "tests/audio/real_sounds.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

// oggdec's raw output: signed 16-bit little-endian interleaved.
std::string oggdec_pcm(const std::string& path) {
  std::string pcm;
  FILE* pipe = popen(("oggdec -Q -R -o - '" + path + "'").c_str(), "r");
  if (!pipe) return pcm;
  char buffer[65536];
  size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) pcm.append(buffer, got);
  pclose(pipe);
  return pcm;
}

uint32_t ogg_crc(const unsigned char* data, size_t n) {
  uint32_t crc = 0;
  for (size_t i = 0; i < n; ++i) {
    crc ^= static_cast<uint32_t>(data[i]) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  return crc;
}

// The file with the granule position of its last page (which gives the
// stream's total length) replaced, and that page's checksum made right again.
std::string with_last_granule(std::string file, int64_t granule) {
  size_t last = std::string::npos;
  for (size_t at = file.find("OggS"); at != std::string::npos; at = file.find("OggS", at + 1)) last = at;
  unsigned char* page = reinterpret_cast<unsigned char*>(&file[last]);
  std::memcpy(page + 6, &granule, 8);
  const size_t segments = page[26];
  size_t length = 27 + segments;
  for (size_t i = 0; i < segments; ++i) length += page[27 + i];
  std::memset(page + 22, 0, 4);
  const uint32_t crc = ogg_crc(page, length);
  std::memcpy(page + 22, &crc, 4);
  return file;
}

TEST(OggDecode, RealFilesDecodeAsOggdecDoesWithinOneStep) {
  REQUIRE_FREEDESKTOP_SOUNDS();
  REQUIRE_OGGDEC();
  const struct {
    const char* name;
    int rate;
    int channels;
  } files[] = {
      {"bell", 44100, 2},    {"complete", 44100, 2},    {"suspend-error", 44100, 1},
      {"message", 44100, 2}, {"service-login", 22050, 2}, {"phone-outgoing-busy", 8000, 1},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    const std::string path = freedesktop_sound(f.name);
    vexa_decoded_sound sound;
    ASSERT_EQ(vexa_ogg_decode_from_file_to_memory(path.c_str(), 100000000, &sound), 0);
    EXPECT_EQ(sound.rate, f.rate);
    EXPECT_EQ(sound.channels, f.channels);
    const std::string oracle = oggdec_pcm(path);
    ASSERT_EQ(sound.size_bytes(), static_cast<int64_t>(oracle.size()));
    // Tremor decodes in integers, libvorbis in floats: they round about
    // half the samples one step apart, never more.
    for (size_t i = 0; i < sound.samples.size(); ++i) {
      int16_t expected;
      std::memcpy(&expected, oracle.data() + 2 * i, 2);
      const int difference = std::abs(expected - sound.samples[i]);
      ASSERT_LE(difference, 1) << "sample " << i;
    }
  }
}

TEST(OggDecode, TheLimitIsCheckedBeforeAnythingIsAllocated) {
  REQUIRE_FREEDESKTOP_SOUNDS();
  log_capture log(1);
  vexa_decoded_sound sound;
  // complete.oga: 1.088 s of 44100 Hz stereo, some 192 000 bytes.
  EXPECT_EQ(vexa_ogg_decode_from_file_to_memory(freedesktop_sound("complete").c_str(), 100000, &sound), 3);
  EXPECT_TRUE(log.contains("file is too large for constraint, estimated size"));
  EXPECT_TRUE(sound.samples.empty());
  EXPECT_EQ(vexa_ogg_decode_from_file_to_memory(freedesktop_sound("complete").c_str(), 1023, &sound), 3);
  EXPECT_TRUE(log.contains("max size smaller than 1024 bytes."));
}

TEST(OggDecode, FilesThatAreNoSoundAreRefused) {
  REQUIRE_FREEDESKTOP_SOUNDS();
  temp_dir dir;
  const std::string bell = read_file(freedesktop_sound("bell"));
  write_file(dir.file("empty.ogg"), "");
  write_file(dir.file("text.ogg"), "this is no Ogg stream at all, only words");
  // The first pages only: the headers, and not a single sample.
  write_file(dir.file("headers.ogg"), bell.substr(0, bell.find("OggS", bell.find("OggS", 1) + 1)));
  write_file(dir.file("cut.ogg"), bell.substr(0, bell.size() / 2));
  mkdir(dir.file("folder.ogg").c_str(), 0700);
  mkfifo(dir.file("fifo.ogg").c_str(), 0600);
  const struct {
    const char* name;
    int result;
  } cases[] = {
      {"missing.ogg", 1}, {"folder.ogg", 1}, {"fifo.ogg", 1},  // a FIFO must not block the caller
      {"empty.ogg", 2},   {"text.ogg", 2},   {"headers.ogg", 2},
  };
  log_capture log(1);
  for (const auto& c : cases) {
    vexa_decoded_sound sound;
    EXPECT_EQ(vexa_ogg_decode_from_file_to_memory(dir.file(c.name).c_str(), kMaxSoundBytes, &sound), c.result)
        << c.name;
    EXPECT_TRUE(sound.samples.empty()) << c.name;
  }
  EXPECT_TRUE(log.contains("Warning in vexa_ogg_decode_from_file_to_memory() - unable to open file '"));
  EXPECT_TRUE(log.contains("Warning in vexa_ogg_decode_from_file_to_memory() - not an Ogg bitstream?"));
  // A file cut short decodes what it holds, or is refused; never more than that.
  vexa_decoded_sound cut;
  const int result = vexa_ogg_decode_from_file_to_memory(dir.file("cut.ogg").c_str(), kMaxSoundBytes, &cut);
  EXPECT_TRUE(result == 0 || result == 2) << result;
}

TEST(OggDecode, AHeaderThatLiesAboutTheLengthNeitherOverrunsNorOverAllocates) {
  REQUIRE_FREEDESKTOP_SOUNDS();
  temp_dir dir;
  const std::string bell = read_file(freedesktop_sound("bell"));
  vexa_decoded_sound honest;
  ASSERT_EQ(vexa_ogg_decode_from_file_to_memory(freedesktop_sound("bell").c_str(), kMaxSoundBytes, &honest), 0);
  const int64_t frames = honest.size_bytes() / 4;

  log_capture log(1);
  // Says fewer frames than it holds: only those are kept.
  write_file(dir.file("short.ogg"), with_last_granule(bell, 1000));
  vexa_decoded_sound sound;
  ASSERT_EQ(vexa_ogg_decode_from_file_to_memory(dir.file("short.ogg").c_str(), kMaxSoundBytes, &sound), 0);
  EXPECT_LE(sound.size_bytes(), 1000 * 4);
  EXPECT_EQ(0, std::memcmp(sound.samples.data(), honest.samples.data(), static_cast<size_t>(sound.size_bytes())));
  EXPECT_TRUE(log.contains("read data past end of buffer?"));

  const struct {
    const char* name;
    int64_t granule;
    int result;
  } cases[] = {
      {"huge.ogg", int64_t{1} << 62, 3},  // frames x 4 would wrap
      {"above.ogg", kMaxSoundBytes / 4 + 1, 3},
      {"negative.ogg", -5000000, 2},  // Tremor reads an end before the start as no samples
  };
  for (const auto& c : cases) {
    write_file(dir.file(c.name), with_last_granule(bell, c.granule));
    vexa_decoded_sound lied;
    EXPECT_EQ(vexa_ogg_decode_from_file_to_memory(dir.file(c.name).c_str(), kMaxSoundBytes, &lied), c.result)
        << c.name;
    EXPECT_TRUE(lied.samples.empty()) << c.name;
  }
  // Says more than it holds: what is there (the last block no longer
  // trimmed to the true end), with a note.
  write_file(dir.file("long.ogg"), with_last_granule(bell, frames + 5000));
  ASSERT_EQ(vexa_ogg_decode_from_file_to_memory(dir.file("long.ogg").c_str(), kMaxSoundBytes, &sound), 0);
  EXPECT_GE(sound.size_bytes(), honest.size_bytes());
  EXPECT_LT(sound.size_bytes(), (frames + 5000) * 4);
  EXPECT_TRUE(log.contains("done reading, total size"));
}

}  // namespace
