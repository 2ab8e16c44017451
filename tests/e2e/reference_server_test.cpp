// The client's network side against the reference game server, a program
// of its own, on loopback: both kinds of connection, every packet kind, and
// the server misbehaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "config/vexa_client_system_config.h"
#include "tests/e2e/reference_server_process.h"
#include "tests/support/client_under_test.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_window.h"

namespace {

// The identifier the client sends; the server's log lines are compared against it.
std::string uuid() { return vexa_client_system_config::instance().get_uuid(); }

class ReferenceServer : public ::testing::Test, public client_under_test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.start()) << server.output(); }
  // Stopping first means all output the server prints while ending is held before it is searched
  // for sanitizer reports.
  void TearDown() override {
    // The server ends cleanly too (and, in the sanitizer build, without a report).
    server.stop();
    EXPECT_EQ(server.output().find("Sanitizer"), std::string::npos) << server.output();
    EXPECT_EQ(server.output().find("runtime error"), std::string::npos) << server.output();
  }

  // Passes until done() while the server's output is read too.
  bool run_until(const std::function<bool()>& done, int real_ms = 10000) {
    return loop.run_until([&] {
      // Called only to read the server's pending output; its result is ignored.
      server.has("");
      return done();
    }, real_ms);
  }
  bool server_saw(const std::string& event) {
    return run_until([&] { return server.has(event); });
  }
  bool connect_rpc() {
    point_at(server.text_port(), server.rpc_port());
    connect_rpc_server(connection, 0);
    return run_until([&] { return connected(); });
  }
  // One second of the client's clock, then a round trip through the
  // server: whatever the client sent in that second (a ping too) has been
  // answered, and the answer handled, before the clock moves on, however
  // slowly the server runs. The server's own clock is the real one.
  bool one_second() {
    loop.run_seconds(1);
    if (!connection.is_connected()) return true;
    // The counter makes each marker unique, so an echo of an earlier sync cannot end this wait.
    const std::string marker = "sync " + std::to_string(++syncs_);
    connection.send_command(("say " + marker).c_str());
    // A disconnection also ends the wait, so the keepalive close in the lag test does not turn
    // into a timeout.
    return run_until([&] { return received("You say '" + marker + "'") || disconnected_shown(); });
  }
  size_t event_index(const std::string& event) const {
    // Returns events.size() when the event is absent, which is why callers compare the index with
    // the size.
    return static_cast<size_t>(std::find(window.events.begin(), window.events.end(), event) - window.events.begin());
  }

  reference_server_process server;

 private:
  int syncs_ = 0;
};

TEST_F(ReferenceServer, RpcConnectionAuthenticatesAndIdentifiesBeforeAnyPacketIsHandled) {
  ASSERT_TRUE(connect_rpc());
  ASSERT_TRUE(server_saw("rpc authenticated ")) << server.output();
  ASSERT_TRUE(server_saw("rpc versioninfo 1.100-w32-rc4 " + uuid() + " tolvik")) << server.output();
  ASSERT_TRUE(run_until([&] { return received("By what name do you wish to be known?"); }));
  // The identification went out when the channel reported success, before
  // the server's first packet reached the window.
  const size_t ready = event_index("history:connected");
  const auto first_text = std::find_if(window.events.begin(), window.events.end(),
                                       [](const std::string& e) { return e.compare(0, 5, "text:") == 0; });
  // Fails here when the connected event never came, before the order is compared.
  ASSERT_LT(ready, window.events.size());
  EXPECT_LT(ready, static_cast<size_t>(first_text - window.events.begin()));
  EXPECT_TRUE(connection.is_connected());

  connection.send_command("say hello there");
  // The server's log writes the command's line end as \x0A.
  ASSERT_TRUE(server_saw("rpc command say hello there\\x0A")) << server.output();
  EXPECT_TRUE(run_until([&] { return received("You say 'hello there'"); }));
}

TEST_F(ReferenceServer, EveryPacketKindReachesTheWindowWithItsValues) {
  ASSERT_TRUE(connect_rpc());
  connection.send_command("packets");
  // The list below holds eight packet entries: sky, popup, hpbar, enemyhp, iconbar, sound,
  // channelsend and terrain.
  ASSERT_TRUE(run_until([&] { return window.count_events("packet:") == 8; })) << ::testing::PrintToString(window.events);
  const std::string expected[] = {
      "kv:event|newcreate|0",
      "packet:sky 1 1 0 4 720|noon",
      "packet:popup inv|Inventory|40 12|inventory|noscroll",
      "packet:hpbar 90 100 40 50 70 80",
      "packet:enemyhp a rat|35",
      "packet:iconbar 1 0 1 0 1 6",
      "packet:sound door_open",
      "packet:channelsend gossip|~4Hello~0 all",
      "packet:terrain 1122867 4478310",
  };
  size_t last = 0;
  for (const auto& e : expected) {
    const size_t at = event_index(e);
    EXPECT_LT(at, window.events.size()) << e;
    // Each event must come no earlier than the one before it; a missing event's index equals the
    // size and is already reported above.
    EXPECT_GE(at, last) << e << " out of order";
    last = at;
  }
  EXPECT_TRUE(received("Every packet follows."));
  EXPECT_EQ(window.count_events("kv:|"), 0) << "an event without a key is dropped";

  connection.send_command("login");
  ASSERT_TRUE(run_until([&] { return received("You are logged in."); }));
  EXPECT_TRUE(window.has_event("kv:login|Tester|0"));
  EXPECT_TRUE(window.has_event("kv:dirs|(none)|5")) << "an empty value arrives as none";
  EXPECT_TRUE(window.has_event("kv:areaname|The Square|0"));

  connection.send_command("tags");
  ASSERT_TRUE(run_until([&] { return received("done"); }));
  EXPECT_TRUE(received("Tags follow;\n"));
  EXPECT_TRUE(window.has_event("tag:xpp|5 80 20|7"));
  EXPECT_TRUE(window.has_event("tag:unappend||0"));
  EXPECT_TRUE(window.has_event("tag:b1|Look\nlook|9"));
}

TEST_F(ReferenceServer, OverlongRpcCommandStillEndsItsLine) {
  ASSERT_TRUE(connect_rpc());
  connection.send_command(std::string(7000, 'x').c_str());
  connection.send_command("say next");
  // Of the 7000 bytes the server logs 5998, followed by the line end, so the cut command still
  // ends its line.
  ASSERT_TRUE(server_saw("rpc command " + std::string(5998, 'x') + "\\x0A")) << server.output().size();
  EXPECT_TRUE(server_saw("rpc command say next\\x0A")) << "the next command stays a command of its own";
}

TEST_F(ReferenceServer, ColouredTextKeepsItsEscapesOverRpc) {
  ASSERT_TRUE(connect_rpc());
  log_capture log(2);
  connection.send_command("look");
  connection.send_command("say hi");
  ASSERT_TRUE(run_until([&] { return received("You say 'hi'"); }));
  // On this connection ';' is the tag character: the escapes' ';' come doubled.
  EXPECT_FALSE(log.contains("semicolon found?")) << log.text();
  // A single ';' in the received escapes shows the doubled ones were undone.
  EXPECT_TRUE(received("\x1b[1;36mThe Square of Tolvik\x1b[0m\n")) << window.received;
  EXPECT_TRUE(received("www.quorvane.invalid")) << window.received;
  EXPECT_TRUE(received("\x1b[0;32mExits: north east\x1b[0m\n")) << window.received;
  EXPECT_TRUE(received("\x1b[0;33mYou say 'hi'\x1b[0m\n\x1b[1;37m<")) << window.received;
  EXPECT_EQ(window.count_events("tag:"), 2) << "the map and the group only";
}

TEST_F(ReferenceServer, BurstOverRpcArrivesWhole) {
  ASSERT_TRUE(connect_rpc());
  connection.send_command("flood 300000");  // more than one tick's reading
  ASSERT_TRUE(run_until([&] { return received("End of flood."); }, 20000));
  std::string expected;
  // The expected burst repeats the alphabet: i = 0 gives 'a', 25 gives 'z', 26 gives 'a' again.
  for (int i = 0; i < 300000; ++i) expected += static_cast<char>('a' + i % 26);
  // The run must be found whole and directly before the end line, so no byte was lost or
  // reordered.
  EXPECT_NE(window.received.find(expected + "\nEnd of flood."), std::string::npos);
  EXPECT_TRUE(connection.is_connected());
}

const char kLagWarning[] = "Warning - network lag, unable contact server.  Retrying.";

size_t count_of(const std::string& text, const std::string& part) {
  size_t n = 0;
  // Searching on from at + 1 counts overlapping matches: "aa" occurs three times in "aaaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(ReferenceServer, KeepaliveShowsTheLagAndThreeFailuresInARowCloseTheConnection) {
  ASSERT_TRUE(connect_rpc());
  // 30 seconds of client clock bring the first keepalive, which the server still answers.
  loop.run_seconds(30);
  ASSERT_TRUE(run_until([&] { return window.lag >= 0; })) << "the first keepalive is answered";

  // Two failures, then an answer: warned twice, still connected, and the
  // count starts again.
  connection.send_command("silence");
  ASSERT_TRUE(server_saw("rpc command silence\\x0A"));
  // Up to 120 synced seconds, stopping as soon as the second warning shows.
  for (int s = 0; s < 120 && count_of(window.display, kLagWarning) < 2; ++s) ASSERT_TRUE(one_second());
  ASSERT_EQ(count_of(window.display, kLagWarning), 2u);
  connection.send_command("answer");
  ASSERT_TRUE(server_saw("rpc command answer\\x0A"));
  // Resetting to -1 lets the loop below see a fresh answer.
  window.lag = -1;
  for (int s = 0; s < 40 && window.lag < 0; ++s) ASSERT_TRUE(one_second());
  EXPECT_GE(window.lag, 0) << "answered again";
  EXPECT_TRUE(connection.is_connected());

  connection.send_command("silence");
  ASSERT_TRUE(server_saw("rpc command silence\\x0A"));
  int seconds = 0;
  // The bound of 200 seconds keeps the wait finite should the connection never close.
  while (!disconnected_shown() && seconds < 200) {
    ASSERT_TRUE(one_second());
    ++seconds;
  }
  ASSERT_TRUE(disconnected_shown()) << server.output();
  EXPECT_EQ(count_of(window.display, kLagWarning), 4u) << "two more warnings, then the close";
  // 27 * 2 + 15 gives 69 seconds as the least time from the second silence to the close.
  EXPECT_GE(seconds, 27 * 2 + 15) << "three pings, each waited for 15 seconds";
  EXPECT_NE(window.display.find("Network connection timed out."), std::string::npos);
  // The server logs the pings it left unanswered during the silence.
  EXPECT_TRUE(server.has("rpc ping ignored"));
}

TEST_F(ReferenceServer, ClosingWithAKeepaliveOutstandingIsNoLagWarning) {
  ASSERT_TRUE(connect_rpc());
  connection.send_command("silence");
  ASSERT_TRUE(server_saw("rpc command silence\\x0A"));
  // The keepalive goes out after 31 seconds, so closing now leaves it outstanding.
  loop.run_seconds(31);  // the first keepalive is out, unanswered
  disconnect_from_server(connection, "Bye.");
  ASSERT_TRUE(disconnected_shown());
  EXPECT_EQ(count_of(window.display, kLagWarning), 0u);
}

TEST_F(ReferenceServer, ServerHangingUpOrSendingGarbageEndsTheSession) {
  // Three ways a server ends a session: hanging up, sending bytes that are no frame, and quitting
  // politely.
  for (const char* command : {"drop", "garbage", "quit"}) {
    forget();
    ASSERT_TRUE(connect_rpc()) << command;
    connection.send_command(command);
    ASSERT_TRUE(run_until([&] { return disconnected_shown(); })) << command;
    EXPECT_TRUE(window.has_event("write:Connection to server closed.\n")) << command;
    EXPECT_FALSE(connection.has_connection()) << command;
    // A second on the client's clock between rounds before the next connect.
    loop.run_seconds(1);
  }
  // The "Goodbye." comes from the quit round.
  EXPECT_TRUE(received("Goodbye.")) << "a polite server's last words arrive";
}

// The logoff sequence of the client's dialogs reaches the server in one
// burst: the world recalls out of the fight, logs off once and closes; the
// rest of the burst is heard and left unanswered.
TEST_F(ReferenceServer, LogoffSequenceLogsAFightingCharacterOffAndTheServerCloses) {
  ASSERT_TRUE(connect_rpc());
  connection.send_command("login");
  connection.send_command("kill rat");
  ASSERT_TRUE(run_until([&] { return received("You attack a rat!"); }));
  // An empty line, then recall and quit twice; the world must act on the first pair only, without
  // "Huh?" for the rest.
  for (const char* line : {"", "recall", "quit", "recall", "quit"}) connection.send_command(line);
  ASSERT_TRUE(run_until([&] { return disconnected_shown(); })) << server.output();
  EXPECT_TRUE(received("You pray for transportation..."));
  EXPECT_TRUE(received("Your character is saved.  Goodbye."));
  EXPECT_FALSE(received("Huh?"));
  EXPECT_EQ(window.count_events("kv:event|logoff|0"), 1);
  EXPECT_TRUE(window.has_event("packet:enemyhp a rat|0"));
  ASSERT_TRUE(server_saw("rpc closed quit")) << server.output();
  // Exactly one logoff in the world, however many quits the burst held.
  EXPECT_EQ(count_of(server.output(), "\nworld logoff\n"), 1u) << server.output();
}

TEST_F(ReferenceServer, RefusedRpcStartsEndDisconnected) {
  struct refusal {
    std::vector<std::string> options;
    bool garbage;  // the server sends bytes that are no frame
    std::string reason;  // the line under the network message
  } const misbehaving[] = {
      {{"--unsigned-key"}, false, "The server could not prove who it is (Bad Server Public Key).\n"},
      {{"--garbage-after-ack"}, true, "The server does not speak the game's protocol (receive data corruption).\n"},
  };
  for (const auto& [options, garbage, reason] : misbehaving) {
    reference_server_process bad;
    ASSERT_TRUE(bad.start(options));
    forget();
    point_at(bad.text_port(), bad.rpc_port());
    connect_rpc_server(connection, 0);
    ASSERT_TRUE(run_until([&] { return disconnected_shown(); })) << options[0];
    EXPECT_TRUE(window.has_event("write:Unable to connect to remote server.\n")) << options[0];
    EXPECT_NE(window.display.find("Please check your network connection.\n" + reason), std::string::npos)
        << options[0] << "\n" << window.display;
    EXPECT_NE(window.history, "connected") << options[0];
    EXPECT_FALSE(connection.has_connection()) << options[0];
    // The server owns up to garbage it sends, and only to that; the line
    // goes out before the bytes that made the client give up.
    EXPECT_EQ(garbage ? bad.saw("rpc garbage sent") : bad.has("rpc garbage sent"), garbage) << bad.output();
  }
}

TEST_F(ReferenceServer, TextConnectionToTheServerProgram) {
  point_at(server.text_port(), server.rpc_port());
  ASSERT_TRUE(connect_text());
  // On the text connection the identification arrives as one line: "_tolvik", the identifier, then
  // the version.
  ASSERT_TRUE(server_saw("text line _tolvik " + uuid() + " 1.100-w32-rc4"));
  connection.send_command("look");
  ASSERT_TRUE(run_until([&] { return received("The Square of Tolvik"); }));
  EXPECT_EQ(window.count_events("tag:"), 0) << "no tags on the text connection";
  // 31 seconds bring a keepalive on the text connection too.
  loop.run_seconds(31);
  EXPECT_TRUE(server_saw("text keepalive"));
  connection.send_command("password");
  // The password prompt must hide the input line, and the next line sent must show it again.
  ASSERT_TRUE(run_until([&] { return window.hidden_input == 1; }));
  connection.send_command("secret");
  EXPECT_TRUE(run_until([&] { return window.hidden_input == 0; }));
}

TEST_F(ReferenceServer, ReconnectAfterADisconnectAndRefuseAChangedCertificate) {
  ASSERT_TRUE(connect_rpc());
  disconnect_from_server(connection, "Disconnected.");
  ASSERT_TRUE(server_saw("rpc closed "));
  forget();
  ASSERT_TRUE(connect_rpc()) << "a second session";
  disconnect_from_server(connection, "Disconnected.");
  loop.run_seconds(1);

  // Another server on the same ports with a certificate of its own.
  const int text_port = server.text_port();
  const int rpc_port = server.rpc_port();
  server.stop();
  reference_server_process impostor;
  ASSERT_TRUE(impostor.start({"--text-port", std::to_string(text_port), "--rpc-port", std::to_string(rpc_port)}));
  forget();
  point_at(text_port, rpc_port);
  connect_rpc_server(connection, 0);
  ASSERT_TRUE(run_until([&] { return disconnected_shown(); }));
  EXPECT_NE(window.display.find("its certificate has changed since it was first seen"), std::string::npos);
  // Reads the impostor's pending output before it is searched.
  impostor.has("");
  EXPECT_EQ(impostor.output().find("rpc authenticated"), std::string::npos) << "no key exchange with the impostor";
}

TEST_F(ReferenceServer, TheWorldFeedsEveryPaneAndAFightGoesOnByItself) {
  ASSERT_TRUE(connect_rpc());
  connection.send_command("login");
  connection.send_command("kill rat");
  ASSERT_TRUE(run_until([&] { return received("You attack a rat!"); }));
  const std::string expected[] = {
      "packet:hpbar 100 100 50 50 80 80",
      "packet:enemyhp a rat|100",
      "tag:xpp|0 0|3",
      "packet:sky 1 1 0 0 420|7:00 am",
      "packet:iconbar 1 0 1 0 0 0",
      "tag:bf1|Kill rat|8",
      "tag:b1|Kill rat\nkill rat|17",
      "kv:dirs|(none)|5",
      "kv:bclear|(none)|0",
      "kv:combat|(none)|0",
      "packet:sound demo/combat",
  };
  for (const auto& e : expected) EXPECT_TRUE(window.has_event(e)) << e;
  // Exactly one group tag and eight bf tags after the fight starts.
  EXPECT_EQ(window.count_events("tag:group|100 100 50 50 80 80 Tester\n"), 1);
  EXPECT_EQ(window.count_events("tag:bf"), 8);

  // The server's clock brings the first blow, and the world says so.
  EXPECT_TRUE(run_until([&] { return window.has_event("packet:enemyhp a rat|75"); }, 10000));
  EXPECT_TRUE(window.has_event("packet:hpbar 94 100 50 50 80 80"));
  EXPECT_TRUE(window.has_event("tag:xpp|40 13|5"));
  EXPECT_TRUE(server_saw("world enemy a rat 75")) << server.output();

  connection.send_command("north");
  // After the move north, dirs carries 16 where the square carried 5.
  ASSERT_TRUE(run_until([&] { return window.has_event("kv:dirs|(none)|16"); }));
  EXPECT_TRUE(received("The North Gate"));
  EXPECT_TRUE(window.has_event("packet:sound demo/footsteps"));
  EXPECT_TRUE(window.has_event("packet:sound demo/door"));
}

}  // namespace
