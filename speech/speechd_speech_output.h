// The speech service of a Linux desktop, speech-dispatcher, through its
// client library. One worker thread talks to the service, so that a service
// that takes seconds to start, or hangs, never holds up the game: the calls
// here only queue work for it.
#pragma once

#include <memory>
#include <string>

#include "speech/speech_output.h"

class speechd_speech_output : public speech_output {
 public:
  // The name the service shows for this client.
  static constexpr const char* kClientName = "tolvik";
  // How long close() waits for the worker to say goodbye to the service.
  static constexpr int kCloseWaitMs = 500;

  // The service is the one SPEECHD_ADDRESS names, else the user's own; with
  // autospawn the library starts it when it is not running.
  explicit speechd_speech_output(bool autospawn = true) : autospawn_(autospawn) {}
  ~speechd_speech_output() override;
  speechd_speech_output(const speechd_speech_output&) = delete;
  speechd_speech_output& operator=(const speechd_speech_output&) = delete;

  void open() override;
  void close() override;
  void say(const std::string& text) override;
  void cancel() override;
  void set_rate(int rate) override;
  bool take_failure(std::string& reason) override;

  struct session;  // what the caller and the worker share

 private:
  bool autospawn_;
  int rate_ = kRateOfService;
  std::shared_ptr<session> session_;
};
