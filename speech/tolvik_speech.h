// The client's voice: switched on and off by the player, it hands text to
// the speech service in the order it came, line by line, and lets the
// player cut it short. A service that is missing or fails is told once
// (through the notice) and the client goes on silent until the player
// switches speech on again, which tries the service anew.
#pragma once

#include <functional>
#include <string>

class speech_output;

class tolvik_speech {
 public:
  using notice_writer = std::function<void(const std::string& text)>;

  // Both outlive this object; the output is opened only when switched on.
  tolvik_speech(speech_output& output, notice_writer notice);
  ~tolvik_speech();
  tolvik_speech(const tolvik_speech&) = delete;
  tolvik_speech& operator=(const tolvik_speech&) = delete;

  // On: reaches the service (again, after a failure). Off: silence.
  void set_enabled(bool on);
  bool enabled() const { return enabled_; }
  // Enabled and the service has not failed.
  bool speaking() const { return enabled_ && !failed_; }
  // speech_output::kRateOfService, or a rate the player chose.
  void set_rate(int rate);

  // Said after everything queued; a text with nothing to say is dropped.
  void queue(const std::string& text);
  // Said at once: what is being said and what is queued go first.
  void say_now(const std::string& text);
  // Stops what is being said and drops everything queued.
  void silence();
  // Once a tick: a failure of the service is told.
  void tick();

 private:
  speech_output& output_;
  notice_writer notice_;
  bool enabled_ = false;
  bool failed_ = false;
};
