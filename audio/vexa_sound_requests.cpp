/*
 * Entry points that turn a server sound request or a wall bump into playouts for the mixer; sound
 * requests go through the process-wide soundpack.
 */
#include "audio/vexa_sound_requests.h"

#include <memory>

#include "audio/vexa_audio_mixer.h"
#include "audio/vexa_audio_playouts.h"
#include "audio/vexa_soundpack.h"

void audio_playout_request(const std::string& short_clip_filename, int system_audio_enabled) {
  if (!system_audio_enabled || short_clip_filename.empty()) return;
  the_soundpack().parse_audio_tag(short_clip_filename);
}

void play_wall_bump() { add_playout(std::make_unique<vexa_audio_wall_bump>()); }
