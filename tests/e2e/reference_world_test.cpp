// The reference world's demo character on its own: what each command and
// each tick of its clock send, without sockets.
#include "tools/reference_server/reference_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client_interface/tolvik_rpc_messages.pb.h"
#include "tests/support/recording_world_output.h"
#include "tools/reference_server/reference_transcript.h"

namespace {

// Returns the shared transcript singleton's lines by reference, so tests can both clear it and
// search it; every reference_world in the process writes to the same list.
std::vector<std::string>& transcript() { return reference_transcript::instance().lines; }

// Matches whole lines exactly, scanning in order; a note that only contains the text does not
// count.
bool noted(const std::string& line) {
  for (const auto& l : transcript()) {
    if (l == line) return true;
  }
  return false;
}

// Each test gets a fresh recorder and a world bound to it; out_ is declared before world_ so that
// it is built first, since world_ keeps a reference to it.
class ReferenceWorld : public ::testing::Test {
 protected:
  // The transcript outlives each fixture, so it is cleared here, or notes from an earlier test
  // could satisfy noted().
  void SetUp() override { transcript().clear(); }

  recording_world_output out_;
  reference_world world_{out_};
};

TEST_F(ReferenceWorld, LoginFeedsEveryPane) {
  world_.command("login");
  for (const char* packet : {"packet:hpbar", "packet:iconbar", "packet:skystate"}) {
    EXPECT_TRUE(out_.has(packet)) << packet;
  }
  EXPECT_TRUE(out_.has("kv:dirs||5"));
  EXPECT_TRUE(out_.has("kv:bclear||0"));
  // The group pane holds one line per member: six numbers, then the name; Tester's numbers match
  // the vitals noted below.
  EXPECT_NE(out_.text.find(";sgroup;100 100 50 50 80 80 Tester\n100 120 50 80 90 90 Aldric\n"), std::string::npos);
  EXPECT_NE(out_.text.find(";sxpp;0 0;expp;"), std::string::npos);
  EXPECT_NE(out_.text.find(";sbf1;Kill rat;ebf1;"), std::string::npos);
  EXPECT_NE(out_.text.find(";sb1;Kill rat\nkill rat;eb1;"), std::string::npos);
  EXPECT_TRUE(noted("world vitals 100 100 50 50 80 80"));
  EXPECT_TRUE(noted("world sky 1 1 0 0 420 7:00 am"));
  EXPECT_TRUE(noted("world dirs 5"));
}

TEST_F(ReferenceWorld, NorthAndSouthMoveBetweenRoomsWithTheirOwnExits) {
  world_.command("login");
  // Only sent is cleared; text still holds everything written since login.
  out_.sent.clear();
  world_.command("north");
  EXPECT_NE(out_.text.find("The North Gate"), std::string::npos);
  EXPECT_TRUE(out_.has("kv:dirs||16"));
  // Movement drops from 80 to 78: one step north costs 2.
  EXPECT_TRUE(noted("world vitals 100 100 50 50 78 80")) << "moving costs movement";
  EXPECT_NE(out_.text.find("50m \x1b[0;;33m78mv"), std::string::npos) << "and the prompt shows it";
  // The first sky field changes from 1 at the square to 0 here.
  EXPECT_TRUE(noted("world sky 0 1 0 0 420 7:00 am")) << "the gatehouse is indoors";

  out_.sent.clear();
  world_.command("north");
  EXPECT_NE(out_.text.find("Alas, you cannot go that way."), std::string::npos);
  // A refused move sends no new exits.
  EXPECT_FALSE(out_.has("kv:dirs"));
  world_.command("f04");  // the function key for south
  EXPECT_TRUE(out_.has("kv:dirs||5"));
}

TEST_F(ReferenceWorld, TheRatFightsUntilItDiesAndTimePasses) {
  world_.command("login");
  world_.command("kill rat");
  EXPECT_TRUE(out_.has("kv:combat||0"));
  EXPECT_TRUE(noted("world enemy a rat 100"));
  EXPECT_TRUE(noted("world icons 1 0 1 0 0 0"));
  world_.command("kill rat");
  EXPECT_NE(out_.text.find("You are already fighting the rat!"), std::string::npos);

  // The first tick only starts the clocks, so rounds count from 1000: at 1000 + kRoundMs - 1
  // nothing happens, and one millisecond later the first blow lands.
  uint64_t now = 1000;
  world_.tick(now);  // the clocks start
  world_.tick(now += reference_character::kRoundMs - 1);
  EXPECT_FALSE(noted("world enemy a rat 75")) << "no blow before the round is up";
  world_.tick(now += 1);
  // Each round takes 25 from the rat, so 100 becomes 75 here and reaches 0 after the three further
  // rounds below.
  EXPECT_TRUE(noted("world enemy a rat 75"));
  EXPECT_TRUE(noted("world vitals 94 100 50 50 80 80"));
  EXPECT_TRUE(noted("world xpp 40 13"));
  for (int round = 0; round < 3; ++round) world_.tick(now += reference_character::kRoundMs);
  EXPECT_TRUE(noted("world enemy a rat 0"));
  EXPECT_TRUE(noted("world ncombat"));
  EXPECT_TRUE(out_.has("kv:ncombat||0"));
  EXPECT_NE(out_.text.find("The rat dies."), std::string::npos);
  EXPECT_TRUE(noted("world xpp 310 52"));
  EXPECT_FALSE(world_.character().fighting());
  // Four rounds have passed since the clocks started, and the minute goes from 420 to 422; the 421
  // sky note shows that each minute passed on its way.
  EXPECT_EQ(world_.character().minute(), 422) << "two game minutes in eight seconds";
  EXPECT_TRUE(noted("world sky 1 1 0 0 421 7:01 am"));
  // The end of the fight is sent once only, even with ticks running after it.
  EXPECT_EQ(out_.count("kv:ncombat"), 1);
}

TEST_F(ReferenceWorld, OnlyTheRatCanBeFought) {
  world_.command("kill");
  world_.command("kill bob");
  EXPECT_NE(out_.text.find("Kill whom?"), std::string::npos);
  EXPECT_NE(out_.text.find("There is no bob here."), std::string::npos);
  EXPECT_FALSE(world_.character().fighting());
  // A tick far in the future before login sends no packet at all.
  world_.tick(100000);
  EXPECT_EQ(out_.count("packet:"), 0) << "before login the clock sends nothing";
}

// The client's logoff sequence, all in one go, against a character
// fighting away from the square.
TEST_F(ReferenceWorld, TheLogoffSequenceRecallsOutOfAFightAndLeavesOnce) {
  world_.command("login");
  world_.command("north");
  world_.command("kill rat");
  ASSERT_TRUE(world_.character().fighting());
  // All three records are cleared so that only the logoff sequence's own output is checked.
  out_.sent.clear();
  out_.text.clear();
  transcript().clear();

  // An empty line, then recall and quit twice: the first recall ends the fight and brings the
  // character to the square, the first quit logs off, and the repeats must get neither an answer
  // nor "Huh?".
  for (const char* line : {"", "recall", "quit", "recall", "quit"}) world_.command(line);
  EXPECT_FALSE(world_.character().fighting());
  EXPECT_TRUE(noted("world enemy a rat 0")) << "the enemy gauge goes";
  EXPECT_EQ(out_.count("kv:ncombat||0"), 1);
  EXPECT_NE(out_.text.find("You pray for transportation..."), std::string::npos);
  EXPECT_NE(out_.text.find("The Square of Tolvik"), std::string::npos);
  EXPECT_NE(out_.text.find(";smap;@"), std::string::npos) << "the map shows the square";
  EXPECT_TRUE(out_.has("kv:dirs||5"));
  EXPECT_TRUE(noted("world config automap flash"));
  EXPECT_EQ(out_.count("kv:event|logoff|0"), 1);
  EXPECT_EQ(std::count(transcript().begin(), transcript().end(), "world logoff"), 1);
  EXPECT_EQ(out_.text.find("Huh?"), std::string::npos);
  // The first and last positions are equal only for a single occurrence, and the check above shows
  // there is one.
  EXPECT_EQ(out_.text.find("You pray"), out_.text.rfind("You pray")) << "the second recall goes unanswered";
  ASSERT_GE(out_.sent.size(), 2u);
  EXPECT_EQ(out_.sent.back(), "hangup:polite");
  EXPECT_EQ(out_.sent[out_.sent.size() - 2], "text:\nYour character is saved.  Goodbye.\n");

  // After the hangup, neither ticks nor commands may add anything to sent.
  const size_t sends = out_.sent.size();
  world_.tick(1000);
  world_.tick(100000);
  world_.command("look");
  EXPECT_EQ(out_.sent.size(), sends) << "a character that has left sends nothing more";
}

TEST_F(ReferenceWorld, QuitIsRefusedInAFightUnlessForced) {
  world_.command("login");
  world_.command("kill rat");
  out_.sent.clear();
  world_.command("quit");
  EXPECT_NE(out_.text.find("No way!  You are fighting."), std::string::npos);
  EXPECT_FALSE(out_.has("kv:event"));
  EXPECT_FALSE(out_.has("hangup:"));
  EXPECT_TRUE(world_.character().fighting());

  // The -f flag ends the fight, sends its close, logs off and hangs up in one command.
  world_.command("quit -f");
  EXPECT_FALSE(world_.character().fighting());
  EXPECT_TRUE(out_.has("kv:ncombat||0"));
  EXPECT_EQ(out_.count("kv:event|logoff|0"), 1);
  EXPECT_EQ(out_.sent.back(), "hangup:polite");
}

TEST_F(ReferenceWorld, QuitCheckSaysWhatQuittingNowWouldDo) {
  const struct {
    std::vector<const char*> before;
    const char* answer;
  } cases[] = {
      {{}, "You are not logged in: there is nothing to save."},
      {{"create"}, "You are not logged in: there is nothing to save."},
      {{"login"}, "You can leave safely: quitting now saves your character."},
      {{"login", "kill rat"}, "You are fighting!  Recall first"},
  };
  // Each case gets its own recorder and world, so no state carries over from one case to the next.
  for (const auto& c : cases) {
    recording_world_output out;
    reference_world world{out};
    for (const char* line : c.before) world.command(line);
    out.sent.clear();
    world.command("quit -check");
    EXPECT_NE(out.text.find(c.answer), std::string::npos) << c.answer;
    EXPECT_FALSE(out.has("kv:event")) << c.answer;
    EXPECT_FALSE(out.has("hangup:")) << c.answer << ": only a question";
  }
}

TEST_F(ReferenceWorld, CreateMakesANewCharacterThatLoginFinishes) {
  world_.command("create");
  // A second create while one is under way sends no second newcreate event.
  world_.command("create");
  EXPECT_EQ(out_.count("kv:event|newcreate|0"), 1);
  EXPECT_TRUE(noted("world newcreate"));
  EXPECT_NE(out_.text.find("A new character is being made for you.  Type \"login\""), std::string::npos);
  EXPECT_FALSE(world_.character().logged_in());
  world_.command("login");
  EXPECT_TRUE(out_.has("kv:login|Tester|0"));
  EXPECT_TRUE(world_.character().logged_in());

  // Quitting while the character is being made saves nothing.
  recording_world_output out;
  reference_world creating{out};
  creating.command("create");
  // Quit is sent twice while the character is being made: a plain "Goodbye." with no save and no
  // logoff event, and only one hangup.
  creating.command("quit");
  creating.command("quit");
  EXPECT_FALSE(out.has("kv:event|logoff"));
  EXPECT_EQ(out.count("text:Goodbye.\n"), 1);
  EXPECT_EQ(out.count("hangup:polite"), 1);
}

// The channel's echo ends no line in the main display; the prompt after it
// must start one ("You: hello<100hp ..." otherwise).
TEST_F(ReferenceWorld, ChatEchoesOnTheChannelAndThePromptStartsANewLine) {
  world_.command("chat hello from the soak");
  // A chat line sends exactly two things: the channel packet, then the prompt text.
  ASSERT_EQ(out_.sent.size(), 2u);
  EXPECT_EQ(out_.sent[0], "packet:channelsend");
  // Checking rfind at position 0 tests whether the text starts with the given string: it must
  // begin with a newline and then the prompt's opening.
  EXPECT_EQ(out_.sent[1].rfind("text:\n\x1b[1;;37m<\x1b[0;;32m100hp", 0), 0u) << out_.sent[1];
}

TEST_F(ReferenceWorld, PopupsCommandDefinesThatManyNewNamesUpToItsLimit) {
  world_.command("popups 3");
  EXPECT_EQ(out_.count("packet:popup_window_create"), 3);
  EXPECT_TRUE(noted("world popups defined 3"));
  EXPECT_NE(out_.text.find("Popups sent."), std::string::npos);
  out_.sent.clear();
  // An oversized count is capped at kMostPopups instead of sending that many creates.
  world_.command("popups 99999999");
  EXPECT_EQ(out_.count("packet:popup_window_create"), reference_social::kMostPopups);
}

TEST_F(ReferenceWorld, HelpVersionAndRecallAnswerWithAPrompt) {
  const struct {
    const char* command;
    std::vector<const char*> shown;
  } cases[] = {
      {"help", {"Commands of the demo world", "\x1b[0;;32mquit -check", "help me"}},
      {"help me", {"More commands", "garbage", "tvkwindow open <name>"}},
      {"help quit", {"quit -f", "quit -check"}},
      {"help bogus", {"There is no help on 'bogus'."}},
      {"version -server", {"\nQuorvane reference server 1.0 (demo world)\n"}},
      {"recall", {"You must be in the world to recall."}},
  };
  for (const auto& c : cases) {
    recording_world_output out;
    reference_world world{out};
    // Every command is run before login, in a fresh world.
    world.command(c.command);
    for (const char* text : c.shown) EXPECT_NE(out.text.find(text), std::string::npos) << c.command << ": " << text;
    EXPECT_EQ(out.text.find("Huh?"), std::string::npos) << c.command;
    const std::string prompt_end = "mv\x1b[1;;37m>\x1b[0m ";
    // Asserted first because, if the text were shorter than the prompt's end, the subtraction
    // below would wrap around and substr would throw std::out_of_range.
    ASSERT_GE(out.text.size(), prompt_end.size()) << c.command;
    EXPECT_EQ(out.text.substr(out.text.size() - prompt_end.size()), prompt_end) << c.command << ": the prompt follows";
  }
  // The fixture's world is used here, and "login" must not appear in the quit topic.
  world_.command("help quit");
  EXPECT_EQ(out_.text.find("login"), std::string::npos) << "a topic shows its own lines only";
}

}  // namespace
