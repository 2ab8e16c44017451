// The output stream: PortAudio's default output device, 44100 Hz stereo
// 16-bit in 1024-frame buffers, mixed by audio_mix_callback.
#pragma once

// 1 when the stream runs; 0 (reported once) when it could not be started,
// and audio stays off: every new playout is then dropped.
int start_audio();
void stop_audio();
// At exit: stops and closes the stream if there is one, leaving the playouts.
void release_audio();
