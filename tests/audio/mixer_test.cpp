// The mixing engine without a device: the limiter curve, the playouts, and
// the active and finished lists driven by calling the callback directly.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio/vexa_audio_mixer.h"
#include "audio/vexa_audio_playouts.h"
#include "audio/vexa_playout_counter.h"

namespace {

// The engine is process-wide: each test starts and ends with audio on and
// both lists empty.
class Mixer : public ::testing::Test {
 protected:
  // Audio must be on for these tests, because with it off add_playout destroys whatever it is
  // given at once, as the audio-off test shows.
  void SetUp() override { set_audio_enabled(1); }
  // Each test ends with audio off, the starting flag reset and clear_out_playouts emptying both
  // lists. Without this, the next test would inherit playouts, because the engine is process-wide.
  void TearDown() override {
    set_audio_enabled(0);
    set_audio_starting(0);
    clear_out_playouts();
  }

  std::vector<int16_t> mix(unsigned long frames) {
    // The buffer is interleaved stereo, two values a frame. Filling it with 12345 makes any frame
    // the callback did not write show up as a mismatch.
    std::vector<int16_t> out(2 * frames, 12345);
    audio_mix_callback(out.data(), frames);
    return out;
  }
};

// Frames a playout yields before it ends.
template <typename Playout>
int frames_of(const std::vector<int16_t>& data, int64_t bytes) {
  // bytes is a byte count, not a sample count. The null counter means no one counts this playout.
  Playout playout(data.data(), bytes, nullptr);
  int16_t l = 0;
  int16_t r = 0;
  int frames = 0;
  while (playout.next_sample(&l, &r)) ++frames;
  return frames;
}

// The table traces the curve. Sums up to 16384 pass unchanged, and each doubling beyond that adds
// 4096: 32768 gives 20480, 65536 gives 24576 and 131072 gives 28672, until 262144 clamps to 32767.
// Negative sums mirror this within one step and stop at -32767.
TEST(SoftLimit, EachSegmentStartsWhereThePreviousEnds) {
  const struct {
    int32_t sum;
    int16_t expected;
  } cases[] = {
      {0, 0},           {16383, 16383},   {16384, 16384},   {32767, 20479},   {32768, 20480},
      {65534, 24575},   {65535, 24575},   {65536, 24576},   {131071, 28671},  {131072, 28672},
      {262143, 32767},  {262144, 32767},  {1 << 30, 32767}, {-16383, -16383}, {-16384, -16384},
      {-32767, -20479}, {-32768, -20480}, {-65536, -24576}, {-131071, -28671}, {-131072, -28671},
      {-262143, -32766}, {-262144, -32767}, {-(1 << 30), -32767},
  };
  for (const auto& c : cases) EXPECT_EQ(soft_limit(c.sum), c.expected) << "sum " << c.sum;
  // Never decreasing, over the whole range a sum can take in practice.
  for (int32_t a = -300000; a < 300000; ++a) ASSERT_LE(soft_limit(a), soft_limit(a + 1)) << a;
}

// Lengths are in bytes, and a partial sample is dropped. 5 bytes of mono are 2 frames of 2 bytes,
// and 1 byte is none. 8 bytes of stereo are 2 frames of 4 bytes, and 7 bytes are only 1.
TEST(MemoryPlayouts, YieldWholeSamplesOnly) {
  const std::vector<int16_t> data{1, 2, 3, 4, 5};
  EXPECT_EQ(frames_of<vexa_audio_playout_mono_memory>(data, 5), 2);
  EXPECT_EQ(frames_of<vexa_audio_playout_mono_memory>(data, 1), 0);
  EXPECT_EQ(frames_of<vexa_audio_playout_stereo_memory>(data, 8), 2);
  EXPECT_EQ(frames_of<vexa_audio_playout_stereo_memory>(data, 7), 1);

  vexa_audio_playout_stereo_memory stereo(data.data(), 8, nullptr);
  int16_t l = 0;
  int16_t r = 0;
  ASSERT_TRUE(stereo.next_sample(&l, &r));
  EXPECT_EQ(l, 1);
  EXPECT_EQ(r, 2);
  // Mono yields the same sample on both channels; starting two samples in, that sample is 3.
  vexa_audio_playout_mono_memory mono(data.data() + 2, 4, nullptr);
  ASSERT_TRUE(mono.next_sample(&l, &r));
  EXPECT_EQ(l, 3);
  EXPECT_EQ(r, 3);
}

// Each playout given a counter adds one to it while it exists. Leaving the block destroys both,
// taking the count back to 0.
TEST(MemoryPlayouts, CountThemselvesOnTheirSound) {
  const std::vector<int16_t> data{1, 2};
  vexa_playout_counter counter;
  {
    vexa_audio_playout_mono_memory a(data.data(), 4, &counter);
    vexa_audio_playout_stereo_memory b(data.data(), 4, &counter);
    EXPECT_EQ(counter.count(), 2);
  }
  EXPECT_EQ(counter.count(), 0);
}

TEST(WallBump, IsA660FrameTrianglePeakingAt8214) {
  vexa_audio_wall_bump bump;
  int16_t l = 0;
  int16_t r = 0;
  int frames = 0;
  int16_t high = 0;
  int16_t low = 0;
  int turns = 0;
  int16_t previous = 0;
  int rising = 1;
  while (bump.next_sample(&l, &r)) {
    ++frames;
    ASSERT_EQ(l, r);
    high = std::max(high, l);
    low = std::min(low, l);
    // Each change of direction counts as a turn. A triangle that rises, falls below zero and rises
    // again makes at least two.
    if ((l > previous) != (rising == 1)) {
      ++turns;
      rising = !rising;
    }
    previous = l;
  }
  EXPECT_EQ(frames, 660);
  EXPECT_EQ(high, 8214);
  EXPECT_EQ(low, -8214);
  EXPECT_GE(turns, 2);
}

TEST_F(Mixer, TwoFullScaleSoundsMixTo24575NotToAClip) {
  const std::vector<int16_t> loud(100, 32767);
  add_playout(std::make_unique<vexa_audio_playout_mono_memory>(loud.data(), 200, nullptr));
  add_playout(std::make_unique<vexa_audio_playout_stereo_memory>(loud.data(), 200, nullptr));
  const std::vector<int16_t> out = mix(60);
  // The stereo sound ends after 50 frames; the mono one sounds alone after it.
  for (int frame = 0; frame < 60; ++frame) {
    // The mono playout's 200 bytes are 100 frames; the stereo playout's 200 bytes are 50
    // two-sample frames. Together, 32767 + 32767 = 65534 limits to 24575; alone, 32767 limits to
    // 20479.
    const int16_t expected = frame < 50 ? 24575 : 20479;
    ASSERT_EQ(out[2 * frame], expected) << frame;
    ASSERT_EQ(out[2 * frame + 1], expected) << frame;
  }
}

TEST_F(Mixer, EndedPlayoutsWaitOnTheFinishedListUntilTheNextAdd) {
  const std::vector<int16_t> data(8, 1000);
  vexa_playout_counter counter;
  // 4 bytes are 2 frames and 16 bytes are 8, both at 1000. So the first two mixed frames are 2000
  // (below the limiter's knee, so unchanged) and the next two are 1000.
  add_playout(std::make_unique<vexa_audio_playout_mono_memory>(data.data(), 4, &counter));
  add_playout(std::make_unique<vexa_audio_playout_mono_memory>(data.data(), 16, &counter));
  const std::vector<int16_t> out = mix(4);
  EXPECT_EQ(out[0], 2000);
  EXPECT_EQ(out[2], 2000);
  EXPECT_EQ(out[4], 1000);
  EXPECT_EQ(out[6], 1000);
  EXPECT_EQ(active_playout_count(), 1);
  // Retired on the audio thread, destroyed only on the adding thread.
  EXPECT_EQ(finished_playout_count(), 1);
  EXPECT_EQ(counter.count(), 2);
  // Adding destroys what waits on the finished list, so the counter falls to the one playout still
  // active.
  add_playout(std::make_unique<vexa_audio_wall_bump>());
  EXPECT_EQ(finished_playout_count(), 0);
  EXPECT_EQ(counter.count(), 1);
  // Silence once everything has ended.
  const std::vector<int16_t> rest = mix(1024);
  EXPECT_EQ(rest[2 * 1023], 0);
  EXPECT_EQ(active_playout_count(), 0);
  // The ended playouts still sit on the finished list; clearing the lists destroys them.
  clear_out_playouts();
  EXPECT_EQ(counter.count(), 0);
}

TEST_F(Mixer, WithAudioOffANewPlayoutIsDestroyedAtOnceAndSoAreTheActiveOnes) {
  const std::vector<int16_t> data(8, 1000);
  vexa_playout_counter counter;
  add_playout(std::make_unique<vexa_audio_playout_mono_memory>(data.data(), 16, &counter));
  EXPECT_EQ(counter.count(), 1);
  set_audio_enabled(0);
  // With audio off, the new playout is destroyed on arrival and the active one is dropped too, so
  // nothing counted remains.
  add_playout(std::make_unique<vexa_audio_playout_mono_memory>(data.data(), 16, &counter));
  EXPECT_EQ(counter.count(), 0);
  EXPECT_EQ(active_playout_count(), 0);
  // The callback writes silence and asks the stream to end.
  std::vector<int16_t> out(4, 7);
  // A return of 0 ends the stream, and every 7 in the buffer is overwritten with a zero.
  EXPECT_EQ(audio_mix_callback(out.data(), 2), 0);
  EXPECT_EQ(out, std::vector<int16_t>(4, 0));
}

TEST_F(Mixer, TheFirstBufferClearsTheStartingFlag) {
  set_audio_starting(1);
  std::vector<int16_t> out(2);
  // A return of 1 keeps the stream going.
  EXPECT_EQ(audio_mix_callback(out.data(), 1), 1);
  EXPECT_EQ(audio_starting(), 0);
}

}  // namespace
