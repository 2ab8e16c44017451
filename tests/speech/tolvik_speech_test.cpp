// The voice: on and off, in order, cut short on request, and a service that
// fails is told once, after which the client is silent until switched on
// again.
#include "speech/tolvik_speech.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/recording_speech_output.h"

namespace {

using calls = std::vector<std::string>;

class TolvikSpeech : public ::testing::Test {
 protected:
  recording_speech_output output;
  std::vector<std::string> notices;
  // Declared after output and notices, so both exist before voice takes them; each notice text is
  // collected in order.
  tolvik_speech voice{output, [this](const std::string& text) { notices.push_back(text); }};
};

TEST_F(TolvikSpeech, SaysNothingAndOpensNothingUntilSwitchedOn) {
  // While switched off, none of these reach the output, not even open.
  voice.queue("hello");
  voice.say_now("now");
  voice.silence();
  voice.tick();
  EXPECT_TRUE(output.calls.empty());
  voice.set_enabled(true);
  // A second switch-on does not open the output again.
  voice.set_enabled(true);
  voice.queue("hello");
  // No letter or digit, so nothing is said; the next line is said without its outer blanks.
  voice.queue("----");
  voice.queue("  there  ");
  EXPECT_EQ(output.calls, (calls{"open", "say hello", "say there"})) << "opened once; nothing said of a rule";
  voice.set_enabled(false);
  voice.queue("gone");
  // Switching off closes the output, and the queued line after it adds nothing.
  EXPECT_EQ(output.calls.back(), "close");
  EXPECT_FALSE(voice.speaking());
}

TEST_F(TolvikSpeech, SayingNowAndSilenceCutWhatIsQueued) {
  voice.set_enabled(true);
  // Drops the recorded open, so only the calls below are compared.
  output.forget();
  voice.queue("one");
  voice.say_now("Health 10 of 20.");
  voice.silence();
  // say_now cancels what is queued before speaking, and silence cancels as well.
  EXPECT_EQ(output.calls, (calls{"say one", "cancel", "say Health 10 of 20.", "cancel"}));
}

TEST_F(TolvikSpeech, TheRateGoesToTheServiceAsChosen) {
  voice.set_rate(-40);
  voice.set_rate(speech_output::kRateOfService);
  // kRateOfService reaches the output as 101.
  EXPECT_EQ(output.calls, (calls{"rate -40", "rate 101"}));
}

// "Speech is not available" once; silence until the player switches speech
// on again, which tries the service anew.
TEST_F(TolvikSpeech, AFailingServiceIsToldOnceAndTriedAgainWhenSwitchedOn) {
  voice.set_enabled(true);
  output.failure = "Can't connect to unix socket /run/speechd.sock: No such file or directory";
  voice.tick();
  // Two ticks with the same failure give one notice, prefixed "Speech is not available: ".
  voice.tick();
  ASSERT_EQ(notices, (std::vector<std::string>{
                         "Speech is not available: Can't connect to unix socket /run/speechd.sock: No such file or "
                         "directory"}));
  EXPECT_TRUE(voice.enabled());
  EXPECT_FALSE(voice.speaking());
  // Speech stays switched on but goes quiet with the output closed, so the calls below reach
  // nothing.
  EXPECT_FALSE(output.is_open);
  output.forget();
  voice.queue("the game goes on");
  voice.say_now("silent");
  voice.silence();
  EXPECT_TRUE(output.calls.empty());

  // Switching on while already on tries the service again and reopens it.
  voice.set_enabled(true);
  voice.queue("back");
  EXPECT_EQ(output.calls, (calls{"open", "say back"}));
  output.failure = "the speech service stopped answering";
  voice.tick();
  // A failure after a new try is told again.
  EXPECT_EQ(notices.size(), 2u) << "a new failure after a new try is told again";
  voice.set_enabled(false);
  voice.set_enabled(true);
  // Off and on again restores speaking.
  EXPECT_TRUE(voice.speaking());
}

}  // namespace
