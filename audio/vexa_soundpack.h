// The soundpack: sounds named by the server, looked up as Ogg Vorbis files
// under <root>soundpack/ (the player's soundpack/custom/ first), decoded
// once and kept for the rest of the run, and played through the mixer.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "audio/vexa_sound_effect.h"

class vexa_soundpack {
 public:
  static constexpr int kMaxPlayoutsPerSound = 3;

  // root: the data directory with a trailing "/", or "" for the current
  // directory (which the client makes the data directory at boot).
  explicit vexa_soundpack(std::string root = "") : root_(std::move(root)) {}
  vexa_soundpack(const vexa_soundpack&) = delete;
  vexa_soundpack& operator=(const vexa_soundpack&) = delete;

  // Plays the sound named by the first word of text (up to a space, tab,
  // newline or the end), at most three copies of one sound at once.
  void parse_audio_tag(const std::string& text);
  // The loaded sound, or null: an unsafe name, no such file (tried again
  // next time), or a file that cannot be used (never tried again).
  sound_effect* get_sound_data(const std::string& name);

  // Records kept: one per name that was found on disk.
  size_t record_count() const;

 private:
  // Loads the custom folder's file for name when there is a usable one.
  void try_custom(sound_effect* record, const std::string& name);
  // The file at root + relative, else at its lower-case twin. 1 when either existed.
  int load_either_case(sound_effect* record, const std::string& relative);

  std::string root_;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, std::unique_ptr<sound_effect>> records_;
};

// The process-wide soundpack (made on first use, never freed: the mixer may
// read its samples until the process ends), rooted in the current directory.
vexa_soundpack& the_soundpack();
