// The game's speech rules beyond the main display: a channel message's name,
// a popup's title and its text when it opens (and not its later updates),
// and the readouts of the reading keys.
#include "app/game_speech.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/speech_readouts.h"
#include "tests/support/recording_speech_output.h"

namespace {

using lines = std::vector<std::string>;

class GameSpeech : public ::testing::Test {
 protected:
  // The voice is turned on so that speech reaches the recording output.
  GameSpeech() { speech.voice().set_enabled(true); }
  recording_speech_output output;
  // The callback given to game_speech ignores its string.
  game_speech speech{output, [](const std::string&) {}};
};

TEST_F(GameSpeech, AChannelMessageNamesItsChannelBeforeItsFirstLine) {
  // Blank lines and decoration like "~~~" say nothing, so the ooc channel's name is never spoken;
  // leading spaces are trimmed, and an empty channel name adds no prefix.
  speech.channel_message("gossip", {"", "Aldric: hello", "  and goodbye"});
  speech.channel_message("ooc", {"~~~", ""});
  speech.channel_message("", {"To everyone: hello"});
  EXPECT_EQ(output.said, (lines{"gossip: Aldric: hello", "and goodbye", "To everyone: hello"}));
}

TEST_F(GameSpeech, APopupIsReadWhenItOpensAndNotWhenItIsUpdatedLater) {
  // A line that comes before its popup opens is not read.
  speech.popup_line("who", "Aldric");
  speech.popup_opened("who", "Who is online");
  speech.popup_line("who", "Players online");
  speech.popup_line("score", "Experience: 40 of 1000.");
  // The who popup's lines are still read while score lines arrive, and ending the score output
  // does not stop them; only who's own end of output stops them, so "Pell" is not read.
  speech.popup_line("who", "  Aldric");
  speech.popup_output_ended("score");
  speech.popup_line("who", "  Morwen");
  speech.popup_output_ended("who");
  speech.popup_line("who", "  Pell");
  EXPECT_EQ(output.said, (lines{"Who is online", "Players online", "Aldric", "Morwen"}));

  // Another popup's opening takes over.
  output.forget();
  speech.popup_opened("who", "Who is online");
  speech.popup_opened("score", "Score");
  // Once score has opened, later lines of who are dropped.
  speech.popup_line("who", "Aldric");
  speech.popup_line("score", "Tester, a novice of the square.");
  EXPECT_EQ(output.said, (lines{"Who is online", "Score", "Tester, a novice of the square."}));
}

TEST_F(GameSpeech, ACommandCutsOnlyWhenAskedAndAReadoutCutsAlways) {
  output.forget();
  // False sends nothing; true cancels, and read_out cancels again before it speaks.
  speech.command_entered(false);
  EXPECT_TRUE(output.calls.empty());
  speech.command_entered(true);
  speech.read_out("Lag 40 milliseconds.");
  EXPECT_EQ(output.calls, (lines{"cancel", "cancel", "say Lag 40 milliseconds."}));
}

TEST(SpeechReadouts, SayWhatThePanesShow) {
  // -1 marks a value not known yet: vitals at -1 give "No vitals yet."; an enemy with a null or
  // empty name or a percent of -1 is "No enemy."; an empty area and a lag of 0 have their own "no
  // value" lines.
  const lines said = {
      vitals_readout(-1, 1, -1, 1, -1, 1),
      vitals_readout(87, 100, 20, 40, 95, 100),
      enemy_readout("a rat", 60),
      enemy_readout("", -1),
      enemy_readout(nullptr, 50),
      enemy_readout("a rat", -1),
      area_readout("the Village"),
      area_readout(""),
      lag_readout(45),
      lag_readout(0),
  };
  const lines expected = {
      "No vitals yet.",
      "Health 87 of 100, mana 20 of 40, movement 95 of 100.",
      "Enemy a rat, 60 percent.",
      "No enemy.",
      "No enemy.",
      "No enemy.",
      "Area: the Village.",
      "No area known.",
      "Lag 45 milliseconds.",
      "No lag measured yet.",
  };
  EXPECT_EQ(said, expected);
}

}  // namespace
