// A speech service as the client uses it: text queued to be said in order,
// silenced on request, at the service's own voice and volume. Nothing here
// may block the caller: a service that is slow to start or stops answering
// is reported through take_failure. speech-dispatcher implements it; tests
// record the calls.
#pragma once

#include <string>

class speech_output {
 public:
  // set_rate's value for the rate the service's own settings give.
  static constexpr int kRateOfService = 101;
  static constexpr int kSlowestRate = -100;
  static constexpr int kFastestRate = 100;

  virtual ~speech_output() = default;

  // Starts reaching the service; what is said meanwhile waits for it.
  virtual void open() = 0;
  // Ends the connection; what is still queued is dropped.
  virtual void close() = 0;
  // Said after everything said before, in full.
  virtual void say(const std::string& text) = 0;
  // Stops what is being said and drops everything queued.
  virtual void cancel() = 0;
  // kSlowestRate..kFastestRate, or kRateOfService.
  virtual void set_rate(int rate) = 0;
  // True once after the service could not be reached or stopped answering
  // (since open), with the reason; the output is closed by then.
  virtual bool take_failure(std::string& reason) = 0;
};
