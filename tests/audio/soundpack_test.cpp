// The soundpack over real Ogg files in a private data directory: where a
// name is looked up, what is refused, and the cap on copies of one sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/vexa_audio_mixer.h"
#include "audio/vexa_sound_requests.h"
#include "audio/vexa_soundpack.h"
#include "tests/audio/real_sounds.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

// 44100 Hz stereo, 44100 Hz mono, and 22050 Hz (unusable here).
const char kStereo[] = "bell";
const char kMono[] = "suspend-error";
const char kWrongRate[] = "service-login";

class Soundpack : public ::testing::Test {
 protected:
  void SetUp() override { set_audio_enabled(1); }
  void TearDown() override {
    set_audio_enabled(0);
    clear_out_playouts();
  }

  // Puts a real sound at <data dir>/soundpack/<relative>.
  void place(const char* sound, const std::string& relative) {
    const std::filesystem::path target = dir.path() + "/soundpack/" + relative;
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(freedesktop_sound(sound), target, std::filesystem::copy_options::overwrite_existing);
  }

  temp_dir dir;
  vexa_soundpack pack{dir.path() + "/"};
};

TEST_F(Soundpack, ANameIsLookedUpInTheCustomFolderFirstThenInTheSoundpack) {
  REQUIRE_FREEDESKTOP_SOUNDS();
  place(kStereo, "weather/rain.ogg");
  const sound_effect* standard = pack.get_sound_data("weather/rain");
  ASSERT_NE(standard, nullptr);
  EXPECT_EQ(standard->key, "soundpack/weather/rain.ogg");
  EXPECT_EQ(standard->state, sound_effect::loaded);
  EXPECT_EQ(standard->channels, 2);

  vexa_soundpack fresh(dir.path() + "/");
  place(kMono, "custom/rain.ogg");
  const sound_effect* custom = fresh.get_sound_data("weather/rain");
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(custom->state, sound_effect::loaded_custom);
  EXPECT_EQ(custom->channels, 1);

  // A custom file that cannot be used leaves the standard one to play.
  vexa_soundpack third(dir.path() + "/");
  place(kWrongRate, "custom/rain.ogg");
  const sound_effect* fallback = third.get_sound_data("weather/rain");
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->state, sound_effect::loaded);
  EXPECT_EQ(fallback->channels, 2);
}

TEST_F(Soundpack, AMissingFileIsTriedAgainAndLeavesNoRecordBehind) {
  REQUIRE_FREEDESKTOP_SOUNDS();
  for (int i = 0; i < 50; ++i) EXPECT_EQ(pack.get_sound_data("invented" + std::to_string(i)), nullptr);
  EXPECT_EQ(pack.record_count(), 0u);
  place(kStereo, "invented7.ogg");
  EXPECT_NE(pack.get_sound_data("invented7"), nullptr);
  EXPECT_EQ(pack.record_count(), 1u);
}

TEST_F(Soundpack, AWrongRateIsRefusedOnceAndForAll) {
  REQUIRE_FREEDESKTOP_SOUNDS();
  place(kWrongRate, "login.ogg");
  log_capture log(2);
  EXPECT_EQ(pack.get_sound_data("login"), nullptr);
  EXPECT_TRUE(log.contains("Error in vexa_soundpack::load_from_file() - file '" + dir.path() +
                           "/soundpack/login.ogg' had unusable sample rate 22050.\n"))
      << log.text();
  // Even a good file in its place is not looked at again this run.
  place(kStereo, "login.ogg");
  log.clear();
  EXPECT_EQ(pack.get_sound_data("login"), nullptr);
  EXPECT_EQ(log.text(), "");
}

TEST_F(Soundpack, TheExactNameComesFirstThenItsLowerCase) {
  REQUIRE_FREEDESKTOP_SOUNDS();
  place(kStereo, "doors/creak.ogg");
  const sound_effect* lowered = pack.get_sound_data("Doors/Creak");
  ASSERT_NE(lowered, nullptr);
  EXPECT_EQ(lowered->channels, 2);
  place(kMono, "Doors/Creak.ogg");
  vexa_soundpack fresh(dir.path() + "/");
  const sound_effect* exact = fresh.get_sound_data("Doors/Creak");
  ASSERT_NE(exact, nullptr);
  EXPECT_EQ(exact->channels, 1);
  // The custom folder follows the same rule.
  place(kMono, "custom/knock.ogg");
  const sound_effect* custom = fresh.get_sound_data("doors/KNOCK");
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(custom->state, sound_effect::loaded_custom);
}

TEST_F(Soundpack, NamesThatWouldLeaveTheSoundpackAreRefusedWithOneLine) {
  REQUIRE_FREEDESKTOP_SOUNDS();
  // Files the refused names would reach if they were used as they stand.
  std::filesystem::copy_file(freedesktop_sound(kStereo), dir.path() + "/outside.ogg");
  place(kStereo, "a/b.ogg");
  place(kStereo, "custom/b.ogg");
  const std::string refused[] = {
      "../outside", "/" + dir.path() + "/outside", "a/../../outside", "./a/b", "a//b", "a/./b", "a/b/",
      "..",         "a\\b",                       std::string("a/b\x01"), std::string("a/\0b", 4),
      std::string("a/b\x7f"),                     std::string(201, 'x'),
  };
  for (const std::string& name : refused) {
    log_capture log(3);
    EXPECT_EQ(pack.get_sound_data(name), nullptr) << name;
    pack.parse_audio_tag(name);
    const std::string logged = log.text();
    EXPECT_NE(logged.find("Error in vexa_soundpack::get_sound_data() - refused unsafe sound name '"), std::string::npos)
        << logged;
    // One line per tag, and no control byte of the name reaches the log.
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 2) << logged;
    EXPECT_EQ(logged.find('\x01'), std::string::npos);
  }
  EXPECT_EQ(pack.record_count(), 0u);
  EXPECT_EQ(active_playout_count(), 0);
  // The longest name allowed is still looked up.
  place(kStereo, std::string(200, 'y') + ".ogg");
  EXPECT_NE(pack.get_sound_data(std::string(200, 'y')), nullptr);
}

TEST_F(Soundpack, AtMostThreeCopiesOfOneSoundPlayAtOnce) {
  REQUIRE_FREEDESKTOP_SOUNDS();
  place(kStereo, "hit.ogg");
  place(kMono, "miss.ogg");
  log_capture log(3);
  for (int i = 0; i < 4; ++i) pack.parse_audio_tag("hit and more words");
  pack.parse_audio_tag("miss\tnext");
  EXPECT_EQ(active_playout_count(), 4);
  const sound_effect* hit = pack.get_sound_data("hit");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->playouts.count(), 3);
  EXPECT_TRUE(log.contains("vexa_soundpack::parse_audio_tag() - too many simultaneous playouts of 'soundpack/hit.ogg'"));

  // When they have played out, the next tag destroys them and plays again.
  std::vector<int16_t> buffer(2 * 1024);
  while (active_playout_count() > 0) audio_mix_callback(buffer.data(), 1024);
  EXPECT_EQ(hit->playouts.count(), 3);
  pack.parse_audio_tag("hit");
  EXPECT_EQ(hit->playouts.count(), 1);
}

TEST_F(Soundpack, SoundsAreDroppedWhenAudioIsOffOrTheTagIsEmpty) {
  REQUIRE_FREEDESKTOP_SOUNDS();
  place(kStereo, "hit.ogg");
  log_capture log(1);
  pack.parse_audio_tag("  hit");
  EXPECT_TRUE(log.contains("vexa_soundpack::parse_audio_tag - no sound available for ''\n"));
  set_audio_enabled(0);
  pack.parse_audio_tag("hit");
  EXPECT_EQ(active_playout_count(), 0);
  EXPECT_EQ(pack.get_sound_data("hit")->playouts.count(), 0);
  // The main window's entry plays nothing while the system setting is off.
  set_audio_enabled(1);
  audio_playout_request("hit", 0);
  audio_playout_request("", 1);
  EXPECT_EQ(active_playout_count(), 0);
}

TEST(SoundFades, FiveMillisecondsAtEachEnd) {
  std::vector<int16_t> mono(44100, 10000);
  apply_fades(mono, 44100, 1);
  EXPECT_EQ(mono[0], 0);
  EXPECT_EQ(mono[110], 5000);
  EXPECT_LT(mono[219], 10000);
  EXPECT_EQ(mono[220], 10000);
  EXPECT_EQ(mono[44100 - 221], 10000);
  EXPECT_LT(mono[44100 - 220], 10000);
  EXPECT_EQ(mono[44099], 0);

  // Stereo counts interleaved samples: 441 of them at each end.
  std::vector<int16_t> stereo(2000, -8000);
  apply_fades(stereo, 44100, 2);
  EXPECT_EQ(stereo[0], 0);
  EXPECT_LT(stereo[440], 0);
  EXPECT_GT(stereo[440], -8000);
  EXPECT_EQ(stereo[441], -8000);
  EXPECT_EQ(stereo[1999], 0);

  // Too short for a fade: left as it is.
  std::vector<int16_t> short_sound(219, 10000);
  apply_fades(short_sound, 44100, 1);
  EXPECT_EQ(short_sound, std::vector<int16_t>(219, 10000));
}

}  // namespace
