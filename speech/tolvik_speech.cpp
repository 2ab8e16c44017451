/*
 * Passes the player's speech to a speech_output while speech is switched on and has not failed.
 * tick turns a reported failure into failed_, closes the output and writes one notice.
 */
#include "speech/tolvik_speech.h"

#include <utility>

#include "speech/speech_output.h"
#include "speech/speech_text.h"

tolvik_speech::tolvik_speech(speech_output& output, notice_writer notice)
    : output_(output), notice_(std::move(notice)) {}

tolvik_speech::~tolvik_speech() {
  if (enabled_) output_.close();
}

void tolvik_speech::set_enabled(bool on) {
  if (!on) {
    if (enabled_) output_.close();
    enabled_ = false;
    failed_ = false;
    return;
  }
  // Already speaking, so there is nothing to do; after a failure the output is opened anew.
  if (enabled_ && !failed_) return;
  enabled_ = true;
  failed_ = false;
  output_.open();
}

void tolvik_speech::set_rate(int rate) { output_.set_rate(rate); }

void tolvik_speech::queue(const std::string& text) {
  if (!speaking()) return;
  const std::string spoken = speakable_text(text);
  if (!spoken.empty()) output_.say(spoken);
}

void tolvik_speech::say_now(const std::string& text) {
  if (!speaking()) return;
  output_.cancel();
  queue(text);
}

void tolvik_speech::silence() {
  if (speaking()) output_.cancel();
}

void tolvik_speech::tick() {
  std::string reason;
  if (!speaking() || !output_.take_failure(reason)) return;
  // enabled_ stays set, so enabled() still reads on while the client is silent.
  failed_ = true;
  output_.close();
  notice_("Speech is not available: " + reason);
}
