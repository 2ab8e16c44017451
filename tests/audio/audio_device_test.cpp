// The real PortAudio stream through ALSA, configured by an asoundrc in a
// private home: the "file" plugin records what the mixer wrote, and a card
// that does not exist stands for a machine without sound. ALSA reads its
// configuration once per process, so each case runs in a child process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/vexa_audio_device.h"
#include "audio/vexa_audio_mixer.h"
#include "audio/vexa_audio_object.h"
#include "audio/vexa_audio_playouts.h"
#include "audio/vexa_playout_counter.h"
#include "audio/vexa_sound_requests.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

// Runs check in a child whose HOME holds asoundrc; the child's answer is
// what went wrong, empty when nothing did.
std::string in_child_with_alsa(const std::string& asoundrc, const std::function<std::string(const temp_dir&)>& check) {
  temp_dir home;
  write_file(home.file(".asoundrc"), asoundrc);
  int answer[2];
  if (pipe(answer) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(answer[0]);
    alarm(60);  // a hung stream ends the child, not the test run
    setenv("HOME", home.path().c_str(), 1);
    setenv("JACK_NO_START_SERVER", "1", 1);
    unsetenv("XDG_CONFIG_HOME");
    const std::string failure = check(home);
    if (!failure.empty() && write(answer[1], failure.data(), failure.size()) < 0) _exit(2);
    _exit(0);
  }
  close(answer[1]);
  std::string failure;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(answer[0], buffer, sizeof buffer)) > 0) failure.append(buffer, static_cast<size_t>(got));
  close(answer[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failure += " (child ended with status " + std::to_string(status) + ")";
  return failure;
}

bool wait_until(const std::function<bool()>& done, int ms = 5000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Full scale until told to end, so that a second sound is sure to play
// all its frames beside it, however fast the sink takes buffers.
class held_tone : public vexa_audio_object {
 public:
  explicit held_tone(std::atomic<int>* stop) : stop_(stop) {}
  int next_sample(int16_t* left, int16_t* right) override {
    *left = *right = 32767;
    return *stop_ ? 0 : 1;
  }

 private:
  std::atomic<int>* stop_;
};

std::string asoundrc_recording_to(const std::string& file) {
  return "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" + file + "\"\n  format \"raw\"\n}\n";
}

TEST(AudioDevice, TwoFullScaleSoundsReachTheSinkAs24575) {
  const std::string failure = in_child_with_alsa(asoundrc_recording_to("/dev/null"), [](const temp_dir& home) {
    // The recording goes to a file named after the home, so the asoundrc is written again.
    const std::string recording = home.file("out.raw");
    write_file(home.file(".asoundrc"), asoundrc_recording_to(recording));
    log_capture log(3);
    if (!start_audio()) return "start_audio failed: " + log.text();
    if (!wait_until([] { return audio_starting() == 0; })) return std::string("the callback never ran");
    constexpr int kFrames = 5000;
    const std::vector<int16_t> loud(kFrames, 32767);
    vexa_playout_counter counter;
    std::atomic<int> stop_held{0};
    add_playout(std::make_unique<held_tone>(&stop_held));
    add_playout(std::make_unique<vexa_audio_playout_mono_memory>(loud.data(), 2 * kFrames, &counter));
    if (!wait_until([] { return active_playout_count() == 1; })) return std::string("the sound never ended");
    stop_held = 1;
    if (!wait_until([] { return active_playout_count() == 0; })) return std::string("the tone never ended");
    stop_audio();
    if (counter.count() != 0) return std::string("playouts outlived the stop");

    const std::string pcm = read_file(recording);
    const int16_t* samples = reinterpret_cast<const int16_t*>(pcm.data());
    const size_t frames = pcm.size() / 4;
    size_t both = 0;
    size_t one = 0;
    for (size_t f = 0; f < frames; ++f) {
      const int16_t l = samples[2 * f];
      if (samples[2 * f + 1] != l) return "channels differ at frame " + std::to_string(f);
      if (l == 24575) {
        ++both;
      } else if (l == 20479) {
        ++one;
      } else if (l != 0) {
        return "unexpected sample " + std::to_string(l) + " at frame " + std::to_string(f);
      }
    }
    // Every frame of the sound sounded beside the tone, which sounded alone before and after.
    if (both != kFrames || one == 0) {
      return "frames together " + std::to_string(both) + ", alone " + std::to_string(one) + " of " +
             std::to_string(frames);
    }
    if (!log.contains("start_audio_internal() - got audio device index")) return "no device report: " + log.text();
    return std::string();
  });
  EXPECT_EQ(failure, "");
}

TEST(AudioDevice, StartingTwiceIsRefusedAndAStoppedStreamStartsAgain) {
  const std::string failure = in_child_with_alsa(asoundrc_recording_to("/dev/null"), [](const temp_dir&) {
    log_capture log(1);
    if (!start_audio()) return "start_audio failed: " + log.text();
    if (start_audio()) return std::string("a second start succeeded");
    if (!wait_until([] { return audio_starting() == 0; })) return std::string("the callback never ran");
    log.clear();
    if (start_audio() || !log.contains("Error in start_audio(), audio already enabled.")) {
      return "running: " + log.text();
    }
    stop_audio();
    log.clear();
    stop_audio();
    if (!log.contains("Error in stop_audio(), audio not enabled.")) return "stopped twice: " + log.text();
    if (!start_audio()) return "no start after a stop: " + log.text();
    if (!wait_until([] { return audio_starting() == 0; })) return std::string("the callback never ran again");
    release_audio();
    return std::string();
  });
  EXPECT_EQ(failure, "");
}

TEST(AudioDevice, WithoutASoundCardTheFailureIsLoggedOnceAndSoundsAreDropped) {
  const std::string failure =
      in_child_with_alsa("pcm.!default {\n  type hw\n  card 99\n}\n", [](const temp_dir&) {
        log_capture log(1);
        if (start_audio()) return std::string("started without a device");
        const std::string logged = log.text();
        const std::string report = "vexa_client_audio_playout.softfail Warning in start_audio_internal() - no device available.";
        if (logged.find(report) == std::string::npos || logged.find(report) != logged.rfind(report)) {
          return "report: " + logged;
        }
        if (audio_enabled() || audio_starting()) return std::string("flags left set");
        vexa_playout_counter counter;
        const std::vector<int16_t> data(100, 1);
        add_playout(std::make_unique<vexa_audio_playout_mono_memory>(data.data(), 200, &counter));
        play_wall_bump();
        if (counter.count() != 0 || active_playout_count() != 0) return std::string("a sound was kept");
        // A later try is refused for the same reason, not as a start in progress.
        log.clear();
        if (start_audio() || !log.contains("no device available")) return "second try: " + log.text();
        release_audio();
        return std::string();
      });
  EXPECT_EQ(failure, "");
}

TEST(AudioDevice, AStopBeforeTheFirstBufferDoesNotBlockTheNextStart) {
  // No device is needed to leave the flag as a start leaves it.
  set_audio_enabled(1);
  set_audio_starting(1);
  stop_audio();
  EXPECT_EQ(audio_starting(), 0);
  EXPECT_EQ(audio_enabled(), 0);
}

}  // namespace
