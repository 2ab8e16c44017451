// The sounds the demo world asks the client to play, named as the demo
// soundpack's files are (soundpack/demo/<name>.ogg in the data directory).
// Each request is noted in the transcript as "world sound <name>".
#pragma once

class reference_world_output;

constexpr char kDoorSound[] = "demo/door";
constexpr char kFootstepsSound[] = "demo/footsteps";
constexpr char kCombatSound[] = "demo/combat";

// An audio_playout_data packet; the text port has no way to send one.
void send_sound(reference_world_output& out, const char* name);
