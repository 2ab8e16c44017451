// The mixer's cost per 1024-frame buffer (one buffer is 23 ms of sound) with
// 1, 8 and 32 playouts, and Tremor's decoding speed on real files, in seconds
// of sound per second of CPU ("sound_s_per_s").
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/vexa_audio_mixer.h"
#include "audio/vexa_audio_playouts.h"
#include "audio/vexa_ogg_decode.h"
#include "audio/vexa_sound_effect.h"

namespace {

constexpr unsigned long kBufferFrames = 1024;

void bm_mix_buffer(benchmark::State& state) {
  const int playouts = static_cast<int>(state.range(0));
  // Long enough that no playout ends while it is measured.
  std::vector<int16_t> data(2 * 44100 * 10);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<int16_t>((i * 7919) % 20000 - 10000);
  set_audio_enabled(1);
  std::vector<int16_t> out(2 * kBufferFrames);
  int64_t frames_left = 0;
  for (auto _ : state) {
    if (frames_left < static_cast<int64_t>(kBufferFrames)) {
      state.PauseTiming();
      set_audio_enabled(0);
      clear_out_playouts();
      set_audio_enabled(1);
      for (int p = 0; p < playouts; ++p) {
        if (p % 2) {
          add_playout(std::make_unique<vexa_audio_playout_stereo_memory>(data.data(), 2 * data.size(), nullptr));
        } else {
          add_playout(std::make_unique<vexa_audio_playout_mono_memory>(data.data(), 2 * data.size(), nullptr));
        }
      }
      frames_left = static_cast<int64_t>(data.size()) / 2;
      state.ResumeTiming();
    }
    audio_mix_callback(out.data(), kBufferFrames);
    frames_left -= kBufferFrames;
    benchmark::DoNotOptimize(out.data());
  }
  set_audio_enabled(0);
  clear_out_playouts();
  // The stream asks for 44100 / 1024 = 43 buffers a second: the share of
  // one core the callback takes is 43 divided by this.
  state.counters["buffers_per_cpu_s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void bm_decode_real_file(benchmark::State& state, const std::string& path) {
  double seconds_of_sound = 0;
  for (auto _ : state) {
    vexa_decoded_sound sound;
    if (vexa_ogg_decode_from_file_to_memory(path.c_str(), 100000000, &sound) != 0) {
      state.SkipWithError(("cannot decode " + path).c_str());
      return;
    }
    seconds_of_sound += static_cast<double>(sound.samples.size()) / sound.channels / sound.rate;
  }
  state.counters["sound_s_per_s"] = benchmark::Counter(seconds_of_sound, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(bm_mix_buffer)->Arg(1)->Arg(8)->Arg(32);
// sound-theme-freedesktop: stereo 44100 Hz, mono 44100 Hz, and a longer 48000 Hz file.
BENCHMARK_CAPTURE(bm_decode_real_file, complete_stereo, std::string("/usr/share/sounds/freedesktop/stereo/complete.oga"));
BENCHMARK_CAPTURE(bm_decode_real_file, suspend_error_mono,
                  std::string("/usr/share/sounds/freedesktop/stereo/suspend-error.oga"));
BENCHMARK_CAPTURE(bm_decode_real_file, alarm_clock_elapsed_48k,
                  std::string("/usr/share/sounds/freedesktop/stereo/alarm-clock-elapsed.oga"));
