// The speech-dispatcher output against a real speech-dispatcher of the
// test's own (its espeak-ng module sounding into ALSA's null device): what
// reaches the service, in order, a cancel and the rate, and the failures a
// player is told of. Skipped where speech-dispatcher is not installed,
// failed under the test command.
#include "speech/speechd_speech_output.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <chrono>
#include <string>
#include <thread>

#include "tests/support/log_capture.h"
#include "tests/support/private_speech_service.h"
#include "tests/support/required_program.h"

// The client library keeps a word of a failed connection's reason
// ("Autospawn disabled"), allocated through GLib, whose frames the leak
// report's quick stack does not reach past; here only that library uses GLib.
extern "C" const char* __lsan_default_suppressions() { return "leak:libglib-2.0.so"; }

namespace {

// A failure comes from the worker thread: up to timeout_ms for it.
bool wait_for_failure(speech_output& output, std::string& reason, int timeout_ms = 10000) {
  for (int waited = 0; waited <= timeout_ms; waited += 20) {
    if (output.take_failure(reason)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

std::string queued(const std::string& text) { return "Queueing message |" + text + "| with priority 2"; }

class SpeechdOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    // A service that went away must not end the test with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    TOLVIK_REQUIRE_PROGRAM(private_speech_service::installed(), "speech-dispatcher and its espeak-ng module");
    ASSERT_TRUE(service.start()) << service.output();
    setenv("SPEECHD_ADDRESS", service.address().c_str(), 1);
  }
  void TearDown() override { unsetenv("SPEECHD_ADDRESS"); }

  private_speech_service service;
};

TEST_F(SpeechdOutput, LinesReachTheServiceInOrderAndACancelAndTheRateFollow) {
  speechd_speech_output output(false);
  output.set_rate(-50);
  output.open();
  output.say("You are in the village square.");
  output.say("Exits: north east.");
  ASSERT_TRUE(service.wait_for_log(queued("Exits: north east."), 10000)) << service.log().substr(0, 2000);
  std::string log = service.log();
  EXPECT_LT(log.find("SET SELF RATE -50"), log.find(queued("You are in the village square.")));
  EXPECT_LT(log.find(queued("You are in the village square.")), log.find(queued("Exits: north east.")));
  EXPECT_NE(log.find(":tolvik:game\""), std::string::npos) << "the client's name, as the service lists it";
  // The module makes sound of it.
  EXPECT_TRUE(service.wait_for_log("samples to audio", 10000));

  output.cancel();
  output.set_rate(speech_output::kRateOfService);
  ASSERT_TRUE(service.wait_for_log("SET SELF RATE 0", 10000));
  log = service.log();
  EXPECT_LT(log.find("CANCEL SELF"), log.find("SET SELF RATE 0")) << "the service's own rate is restored";
  std::string reason;
  EXPECT_FALSE(output.take_failure(reason)) << reason;
}

TEST_F(SpeechdOutput, AMissingServiceIsAFailureWithItsReason) {
  setenv("SPEECHD_ADDRESS", "unix_socket:/nonexistent/speechd.sock", 1);
  log_capture log(1);
  speechd_speech_output output(false);
  output.open();
  output.say("nobody hears this");
  std::string reason;
  ASSERT_TRUE(wait_for_failure(output, reason));
  EXPECT_EQ(reason.rfind("Can't connect to unix socket /nonexistent/speechd.sock", 0), 0u) << reason;
  EXPECT_FALSE(output.take_failure(reason)) << "told once";
  EXPECT_TRUE(log.contains("Error in speechd_speech_output::run() - Can't connect to unix socket"));
  // Opened again, it tries again.
  setenv("SPEECHD_ADDRESS", service.address().c_str(), 1);
  output.open();
  output.say("Heard after all.");
  EXPECT_TRUE(service.wait_for_log(queued("Heard after all."), 10000));
  EXPECT_FALSE(output.take_failure(reason)) << reason;
}

TEST_F(SpeechdOutput, AServiceThatGoesAwayIsAFailure) {
  log_capture log(1);
  speechd_speech_output output(false);
  output.open();
  output.say("First.");
  ASSERT_TRUE(service.wait_for_log(queued("First."), 10000));
  service.stop();
  std::string reason;
  for (int i = 0; i < 50 && !output.take_failure(reason); ++i) {
    output.say("Into the void.");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(reason, "the speech service stopped answering");
  EXPECT_TRUE(log.contains("Error in speechd_speech_output::run() - the speech service stopped answering.\n"));
}

// A cancel drops what is still to be said, not a rate waiting to be set:
// here both wait while the service is stopped.
TEST_F(SpeechdOutput, ACancelKeepsARateThatIsStillWaiting) {
  speechd_speech_output output(false);
  output.open();
  output.say("Before.");
  ASSERT_TRUE(service.wait_for_log(queued("Before."), 10000));
  kill(-service.pid(), SIGSTOP);
  output.say("Held up.");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  output.say("Dropped.");
  output.set_rate(30);
  output.cancel();
  kill(-service.pid(), SIGCONT);
  ASSERT_TRUE(service.wait_for_log("SET SELF RATE 30", 10000));
  EXPECT_TRUE(service.wait_for_log("CANCEL SELF", 10000));
  EXPECT_EQ(service.log().find(queued("Dropped.")), std::string::npos);
}

// A service that hangs holds up only the worker: saying, cancelling and
// closing come back at once.
TEST_F(SpeechdOutput, AHungServiceNeverHoldsUpTheGame) {
  speechd_speech_output output(false);
  output.open();
  output.say("Before.");
  ASSERT_TRUE(service.wait_for_log(queued("Before."), 10000));
  kill(-service.pid(), SIGSTOP);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 200; ++i) output.say("Line " + std::to_string(i) + " of a flood.");
  output.cancel();
  output.close();
  const auto took = std::chrono::steady_clock::now() - start;
  kill(-service.pid(), SIGCONT);
  EXPECT_LT(took, std::chrono::seconds(3));
}

}  // namespace
