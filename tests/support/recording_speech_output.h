// A speech service that records what it is asked to do, and fails when told
// to. Header only.
#pragma once

#include <string>
#include <vector>

#include "speech/speech_output.h"

class recording_speech_output : public speech_output {
 public:
  std::vector<std::string> calls;  // "open", "say <text>", "cancel", "rate <n>", "close"
  std::vector<std::string> said;   // the text of every say, in order
  bool is_open = false;
  std::string failure;  // when set, take_failure reports it once

  void open() override {
    calls.push_back("open");
    is_open = true;
  }
  void close() override {
    calls.push_back("close");
    is_open = false;
  }
  void say(const std::string& text) override {
    calls.push_back("say " + text);
    said.push_back(text);
  }
  void cancel() override { calls.push_back("cancel"); }
  void set_rate(int rate) override { calls.push_back("rate " + std::to_string(rate)); }
  bool take_failure(std::string& reason) override {
    if (failure.empty()) return false;
    reason = failure;
    failure.clear();
    return true;
  }
  void forget() {
    calls.clear();
    said.clear();
  }
};
