// What the main window calls to make sound: the server's sound requests and
// the automap's wall bump. Start, stop and release are in vexa_audio_device.h.
#pragma once

#include <string>

// An audio_playout_data packet's text: played from the soundpack when the
// system audio setting is on and the text is not empty.
void audio_playout_request(const std::string& short_clip_filename, int system_audio_enabled);

// The tone of a move into a wall; dropped when audio is off.
void play_wall_bump();
