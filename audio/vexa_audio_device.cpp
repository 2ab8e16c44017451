#include "audio/vexa_audio_device.h"

#include <alsa/asoundlib.h>
#include <portaudio.h>

#include <cstdint>

#include "audio/vexa_audio_mixer.h"
#include "core/library_code_notify.h"

namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr unsigned long kFramesPerBuffer = 1024;

// Held only while the library is initialised: terminating it frees the stream.
PaStream* stream = nullptr;

int mix_into_stream(const void*, void* output, unsigned long frames, const PaStreamCallbackTimeInfo*,
                    PaStreamCallbackFlags, void*) {
  return audio_mix_callback(static_cast<int16_t*>(output), frames) ? paContinue : paComplete;
}

// PortAudio opens every device ALSA's configuration names to see what it
// can do; on most machines many of them fail, each with a line on stderr.
// The one report that matters is ours.
void quiet_alsa(const char*, int, const char*, int, const char*, ...) {}

void release_library() {
  Pa_Terminate();
  stream = nullptr;
}

// Reports a library failure and lets go of the library (and with it the stream).
void audio_error_report(const char* name, const char* reason, int code) {
  if (code != 0) {
    library_code_notifyf(VEXA_NOTIFY_SANITY, VEXA_MODULE_CLIENT_AUDIO_PLAYOUT, "Error in %s(), '%s' - err code %d '%s'.",
                         name, reason, code, Pa_GetErrorText(code));
  } else {
    library_code_notifyf(VEXA_NOTIFY_SOFTFAIL, VEXA_MODULE_CLIENT_AUDIO_PLAYOUT, "Warning in %s() - %s.", name, reason);
  }
  release_library();
}

// Stops and closes the stream if there is one; the library goes with it.
void close_stream() {
  if (!stream) return;
  PaError err = Pa_StopStream(stream);
  if (err != paNoError) {
    audio_error_report("release_audio", "unable to stop stream", err);
  } else if ((err = Pa_CloseStream(stream)) != paNoError) {
    audio_error_report("release_audio", "unable to close stream", err);
  } else {
    release_library();
  }
}

int start_failed(const char* reason, int code) {
  audio_error_report("start_audio_internal", reason, code);
  set_audio_starting(0);
  set_audio_enabled(0);
  return 0;
}

}  // namespace

int start_audio() {
  if (audio_starting()) {
    library_code_notify("Error in start_audio(), startup already in progress.", VEXA_NOTIFY_SANITY,
                        VEXA_MODULE_CLIENT_AUDIO_PLAYOUT);
    return 0;
  }
  if (audio_enabled()) {
    library_code_notify("Error in start_audio(), audio already enabled.", VEXA_NOTIFY_SANITY,
                        VEXA_MODULE_CLIENT_AUDIO_PLAYOUT);
    return 0;
  }
  clear_out_playouts();
  set_audio_enabled(1);

  snd_lib_error_set_handler(quiet_alsa);
  PaError err = Pa_Initialize();
  if (err != paNoError) return start_failed("unable to initialize", err);
  const PaDeviceIndex device = Pa_GetDefaultOutputDevice();
  if (device == paNoDevice) return start_failed("no device available", 0);
  library_code_notifyf(VEXA_NOTIFY_INFO, VEXA_MODULE_CLIENT_AUDIO_PLAYOUT,
                       "start_audio_internal() - got audio device index %d.", device);
  const PaDeviceInfo* info = Pa_GetDeviceInfo(device);
  if (!info) return start_failed("bad device index", 0);
  library_code_notifyf(VEXA_NOTIFY_INFO, VEXA_MODULE_CLIENT_AUDIO_PLAYOUT,
                       "Requested output latency = %.4f seconds, %d frames per buffer.",
                       info->defaultLowOutputLatency, static_cast<int>(kFramesPerBuffer));

  PaStreamParameters output{};
  output.device = device;
  output.channelCount = kChannels;
  output.sampleFormat = paInt16;
  output.suggestedLatency = info->defaultLowOutputLatency;
  err = Pa_OpenStream(&stream, nullptr, &output, kSampleRate, kFramesPerBuffer, paClipOff | paDitherOff,
                      mix_into_stream, nullptr);
  if (err != paNoError) return start_failed("unable to open stream", err);
  // Set before the stream runs, so that the first callback is the one to clear it.
  set_audio_starting(1);
  err = Pa_StartStream(stream);
  if (err != paNoError) return start_failed("unable to start stream", err);
  return 1;
}

void stop_audio() {
  if (!audio_enabled()) {
    library_code_notify("Error in stop_audio(), audio not enabled.", VEXA_NOTIFY_SANITY,
                        VEXA_MODULE_CLIENT_AUDIO_PLAYOUT);
    return;
  }
  set_audio_enabled(0);
  // A stop before the first buffer must not leave the next start refused.
  set_audio_starting(0);
  close_stream();
  clear_out_playouts();
}

void release_audio() {
  set_audio_enabled(0);
  set_audio_starting(0);
  close_stream();
}
