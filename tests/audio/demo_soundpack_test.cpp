// The demo world's sounds: found beside the program, copied into a data
// directory, and loadable under the names the reference world sends.
#include "audio/vexa_demo_soundpack.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "audio/vexa_soundpack.h"
#include "tests/support/temp_dir.h"
#include "tools/reference_server/reference_sounds.h"

namespace {

std::string test_program_directory() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

TEST(DemoSoundpack, EveryNameTheWorldSendsPlaysFromTheInstalledCopy) {
  const std::string source = find_demo_soundpack(test_program_directory());
  ASSERT_NE(source, "") << "the build copies the demo sounds to <build>/audio/demo_soundpack";
  temp_dir data;
  EXPECT_EQ(install_demo_soundpack(source, data.path()), 3);
  vexa_soundpack pack(data.path() + "/");
  for (const char* name : {kDoorSound, kFootstepsSound, kCombatSound}) {
    const sound_effect* sound = pack.get_sound_data(name);
    ASSERT_NE(sound, nullptr) << name;
    EXPECT_EQ(sound->state, sound_effect::loaded) << name;
    EXPECT_GT(sound->samples.size(), 10000u) << name;
  }
  // Copies already in place are left alone; a changed one is put right.
  EXPECT_EQ(install_demo_soundpack(source, data.path()), 0);
  write_file(data.file("soundpack/demo/door.ogg"), "damaged");
  EXPECT_EQ(install_demo_soundpack(source, data.path()), 1);
  EXPECT_EQ(read_file(data.file("soundpack/demo/door.ogg")), read_file(source + "/door.ogg"));
}

TEST(DemoSoundpack, NothingFoundWhereThereIsNoSoundFolder) {
  temp_dir elsewhere;
  EXPECT_EQ(find_demo_soundpack(elsewhere.path() + "/bin"), "");
  EXPECT_EQ(find_demo_soundpack(""), "");
  EXPECT_EQ(install_demo_soundpack(elsewhere.file("none"), elsewhere.path()), -1);
}

}  // namespace
