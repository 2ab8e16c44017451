/*
 * Sends a sound request packet and records it in the transcript, but does nothing at all on an
 * output that is not tagged.
 */
#include "tools/reference_server/reference_sounds.h"

#include <string>

#include "client_interface/pkz_rpc_base.pb.h"
#include "tools/reference_server/reference_transcript.h"
#include "tools/reference_server/reference_world.h"

void send_sound(reference_world_output& out, const char* name) {
  if (!out.tagged()) return;
  vexa_client_rpc::audio_playout_data sound;
  sound.set_short_clip_filename(name);
  out.send_packet("sound", sound);
  reference_transcript::instance().add(std::string("world sound ") + name);
}
