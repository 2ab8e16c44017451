// speech-dispatcher started for one test: its own runtime directory,
// configuration and log, its espeak-ng module sending the sound to ALSA's
// null device, and its message log kept so that a test can read what
// reached it. Stopped with the object.
#pragma once

#include <string>

#include "core/vexa_child_process.h"
#include "tests/support/temp_dir.h"

class private_speech_service {
 public:
  static constexpr const char* kProgram = "/usr/bin/speech-dispatcher";
  static constexpr const char* kModule = "/usr/lib/speech-dispatcher-modules/sd_espeak-ng";

  // The program and its espeak-ng module are installed.
  static bool installed();

  ~private_speech_service() { stop(); }

  // Starts it and waits (10 s at most) for its socket; false when it did
  // not come up, with its output in output().
  bool start();
  void stop() { process_.stop(2000, &output_); }
  // Its process group (it was started in one of its own, with its modules).
  pid_t pid() const { return process_.pid(); }

  // What SPEECHD_ADDRESS must say to reach it.
  std::string address() const { return "unix_socket:" + socket(); }
  // Its own log so far.
  std::string log() const;
  // Waits at most timeout_ms for text in its log.
  bool wait_for_log(const std::string& text, int timeout_ms) const;
  const std::string& output() const { return output_; }

 private:
  std::string socket() const { return dir_.file("speechd.sock"); }

  temp_dir dir_;
  vexa_child_process process_;
  std::string output_;
};
