// Real Ogg Vorbis files no one here made: Debian's sound-theme-freedesktop,
// and vorbis-tools' oggdec as the decoding oracle.
#pragma once

#include <unistd.h>

#include <string>

#include "tests/support/required_program.h"

inline const std::string kFreedesktopSounds = "/usr/share/sounds/freedesktop/stereo/";

inline std::string freedesktop_sound(const std::string& name) { return kFreedesktopSounds + name + ".oga"; }

#define REQUIRE_FREEDESKTOP_SOUNDS() \
  TOLVIK_REQUIRE_PROGRAM(access(freedesktop_sound("bell").c_str(), R_OK) == 0, "sound-theme-freedesktop")
#define REQUIRE_OGGDEC() TOLVIK_REQUIRE_PROGRAM(access("/usr/bin/oggdec", X_OK) == 0, "oggdec (vorbis-tools)")
