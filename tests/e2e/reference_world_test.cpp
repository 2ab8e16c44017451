// The reference world's demo character on its own: what each command and
// each tick of its clock send, without sockets.
#include "tools/reference_server/reference_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_interface/tolvik_rpc_messages.pb.h"
#include "tests/support/recording_world_output.h"
#include "tools/reference_server/reference_transcript.h"

namespace {

std::vector<std::string>& transcript() { return reference_transcript::instance().lines; }

bool noted(const std::string& line) {
  for (const auto& l : transcript()) {
    if (l == line) return true;
  }
  return false;
}

class ReferenceWorld : public ::testing::Test {
 protected:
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
  out_.sent.clear();
  world_.command("north");
  EXPECT_NE(out_.text.find("The North Gate"), std::string::npos);
  EXPECT_TRUE(out_.has("kv:dirs||16"));
  EXPECT_TRUE(noted("world vitals 100 100 50 50 78 80")) << "moving costs movement";
  EXPECT_NE(out_.text.find("50m \x1b[0;;33m78mv"), std::string::npos) << "and the prompt shows it";
  EXPECT_TRUE(noted("world sky 0 1 0 0 420 7:00 am")) << "the gatehouse is indoors";

  out_.sent.clear();
  world_.command("north");
  EXPECT_NE(out_.text.find("Alas, you cannot go that way."), std::string::npos);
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

  uint64_t now = 1000;
  world_.tick(now);  // the clocks start
  world_.tick(now += reference_character::kRoundMs - 1);
  EXPECT_FALSE(noted("world enemy a rat 75")) << "no blow before the round is up";
  world_.tick(now += 1);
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
  EXPECT_EQ(world_.character().minute(), 422) << "two game minutes in eight seconds";
  EXPECT_TRUE(noted("world sky 1 1 0 0 421 7:01 am"));
  EXPECT_EQ(out_.count("kv:ncombat"), 1);
}

TEST_F(ReferenceWorld, OnlyTheRatCanBeFought) {
  world_.command("kill");
  world_.command("kill bob");
  EXPECT_NE(out_.text.find("Kill whom?"), std::string::npos);
  EXPECT_NE(out_.text.find("There is no bob here."), std::string::npos);
  EXPECT_FALSE(world_.character().fighting());
  world_.tick(100000);
  EXPECT_EQ(out_.count("packet:"), 0) << "before login the clock sends nothing";
}

}  // namespace
