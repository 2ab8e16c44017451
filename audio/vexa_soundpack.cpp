/*
 * Finds, loads and plays soundpack sounds by name. parse_audio_tag takes the first word of the
 * text, asks get_sound_data for a record, calls clear_out_playouts, and starts a mono or stereo
 * memory playout over the record's samples, handing it the record's playout counter.
 * get_sound_data works under mutex_ and keeps one record per key. It tries the custom folder once,
 * then the standard file in the given case and then in lower case, and drops the record when no
 * file exists. Each record is held by unique_ptr, so its address survives map rehashing.
 */
#include "audio/vexa_soundpack.h"

#include "audio/vexa_audio_mixer.h"
#include "audio/vexa_audio_playouts.h"
#include "audio/vexa_sound_name.h"
#include "core/vexa_log.h"

namespace {

// Returns everything up to the first space, tab or newline, the whole text when there is none, or
// "" when the text starts with one.
std::string first_word(const std::string& text) {
  return text.substr(0, text.find_first_of(" \t\n"));
}

}  // namespace

vexa_soundpack& the_soundpack() {
  static vexa_soundpack* soundpack = new vexa_soundpack();
  return *soundpack;
}

void vexa_soundpack::parse_audio_tag(const std::string& text) {
  const std::string name = first_word(text);
  sound_effect* sound = get_sound_data(name);
  if (!sound) {
    // Unsafe names are not logged here, because get_sound_data has already logged them in
    // printable form.
    if (log_level > 0 && (name.empty() || sound_name_is_safe(name))) {
      log_printf("vexa_soundpack::parse_audio_tag - no sound available for '%s'\n", name.c_str());
    }
    return;
  }
  clear_out_playouts();
  // With the cap of 3, a fourth request for a sound while three copies play is dropped.
  if (sound->playouts.count() >= kMaxPlayoutsPerSound) {
    if (log_level > 2) {
      log_printf("vexa_soundpack::parse_audio_tag() - too many simultaneous playouts of '%s'\n", sound->key.c_str());
    }
    return;
  }
  if (sound->channels == 1) {
    add_playout(std::make_unique<vexa_audio_playout_mono_memory>(sound->samples.data(), sound->size_bytes(),
                                                                 &sound->playouts));
  } else if (sound->channels == 2) {
    add_playout(std::make_unique<vexa_audio_playout_stereo_memory>(sound->samples.data(), sound->size_bytes(),
                                                                   &sound->playouts));
  } else if (log_level > 0) {
    log_printf("vexa_soundpack::parse_audio_tag() - data for '%s' has %d channel format?\n", sound->key.c_str(),
               sound->channels);
  }
}

sound_effect* vexa_soundpack::get_sound_data(const std::string& name) {
  if (name.empty()) return nullptr;
  if (!sound_name_is_safe(name)) {
    // The name would leave the soundpack or reach something that is no sound file.
    if (log_level > 0) {
      log_printf("Error in vexa_soundpack::get_sound_data() - refused unsafe sound name '%s'.\n",
                 sound_name_printable(name).c_str());
    }
    return nullptr;
  }
  // A name such as "doors/open" gives the key "soundpack/doors/open.ogg".
  const std::string key = "soundpack/" + name + ".ogg";
  // The lock is held through the whole file load and decode, so any concurrent lookup waits until
  // it finishes.
  std::lock_guard<std::mutex> hold(mutex_);
  // operator[] inserts an empty slot for a new key, and that slot is filled right below.
  std::unique_ptr<sound_effect>& slot = records_[key];
  if (!slot) {
    slot = std::make_unique<sound_effect>();
    slot->key = key;
  }
  sound_effect* record = slot.get();
  // The custom folder is tried only while the record is not_loaded, which means on its first
  // lookup or after a missing file caused it to be erased.
  if (record->state == sound_effect::not_loaded) try_custom(record, name);
  if (record->state == sound_effect::loaded_custom) {
    if (log_level > 2) log_printf("vexa_soundpack::get_sound_data() - got custom sound '%s'.\n", name.c_str());
    return record;
  }
  // Still not_loaded here means the custom file was absent or unusable.
  if (record->state == sound_effect::not_loaded) {
    if (!load_either_case(record, key)) {
      if (log_level > 2) log_printf("vexa_soundpack::get_sound_data() - file '%s' not found.\n", key.c_str());
      // Nothing of it is kept, so names the server invents do not pile up.
      records_.erase(key);
      return nullptr;
    }
    // A file that existed but could not be used leaves the record marked unusable and kept, so
    // later lookups return null below without touching the disk.
    if (record->state != sound_effect::loaded) {
      if (log_level >= 3) log_printf("vexa_soundpack::get_sound_data() - file '%s' failed decode.\n", key.c_str());
      return nullptr;
    }
    if (log_level > 2) log_printf("vexa_soundpack::get_sound_data() - loaded sound '%s'.\n", key.c_str());
    return record;
  }
  if (record->state == sound_effect::unusable) return nullptr;
  return record;
}

void vexa_soundpack::try_custom(sound_effect* record, const std::string& name) {
  const size_t slash = name.find('/');
  // Only the part after the first slash is used: "doors/open" looks for
  // "soundpack/custom/open.ogg", and "a/b/c" looks for "soundpack/custom/b/c.ogg".
  const std::string custom = slash == std::string::npos ? name : name.substr(slash + 1);
  if (!load_either_case(record, "soundpack/custom/" + custom + ".ogg")) {
    if (log_level > 2) {
      log_printf("vexa_soundpack::get_sound_data() - unable to open custom soundpack file '%s'.  Falling back to "
                 "normal locations.\n",
                 record->key.c_str());
    }
    return;
  }
  // A custom file that cannot be used leaves the standard one to try.
  record->state = record->state == sound_effect::loaded ? sound_effect::loaded_custom : sound_effect::not_loaded;
}

int vexa_soundpack::load_either_case(sound_effect* record, const std::string& relative) {
  if (load_from_file(record, (root_ + relative).c_str())) return 1;
  const std::string lower = sound_name_lower_case(relative);
  // The second try happens only when lowering changes the path, and root_ itself is never lowered;
  // the result is 1 when either file existed, even if it could not be used.
  return lower != relative && load_from_file(record, (root_ + lower).c_str());
}

size_t vexa_soundpack::record_count() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return records_.size();
}
