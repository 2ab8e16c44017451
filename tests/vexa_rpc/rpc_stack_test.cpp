// Whole RPC stacks, client and server (authentication channel with the
// channel interface on top, moved between as the socket does), joined by
// byte pipes that cut the stream at random points.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "client_interface/pkz_rpc_base.pb.h"
#include "client_interface/pkz_rpc_socket_generic.pb.h"
#include "client_interface/tolvik_rpc_messages.pb.h"
#include "tests/support/log_capture.h"
#include "tests/vexa_rpc/auth_pipe.h"
#include "tests/vexa_rpc/auth_test_keys.h"
#include "tests/support/moved_clock.h"
#include "tests/vexa_rpc/rpc_wire.h"
#include "vexa_rpc/vexa_rpc_channel_interface.h"
#include "vexa_rpc/vexa_rpc_channel_packet_handler.h"

namespace {

// Role values handed to each auth_end, one for the client end and one for the server end.
constexpr int kClient = 1;
constexpr int kServer = 2;

// Every packet it is handed, as "service:serialized message".
template <class Message>
class recording_handler : public vexa_rpc_channel_packet_handler<Message> {
 public:
  // One seen vector is shared by all handlers of a stack_end, so it holds packets in arrival order
  // across every service.
  recording_handler(const char* service, std::vector<std::string>* seen)
      : vexa_rpc_channel_packet_handler<Message>(service), seen_(seen) {}
  void do_packet_handler(vexa_rpc_channel_interface*, const frame_info& info, const Message& message) override {
    // Uses the same "service:bytes" form that send_every_kind returns, so the two lists compare
    // directly.
    seen_->push_back(info.rpc_service_name() + ":" + message.SerializeAsString());
  }

 private:
  std::vector<std::string>* seen_;
};

struct keepalive_report {
  int calls = 0;
  // Each field starts at -1 and stays there until the callback runs, so a keepalive that never
  // reported cannot read as 0.
  int failed = -1;
  int last = -1;
  int peer_last = -1;
};

// Stores the second, third and fifth arguments into failed, last and peer_last, and counts each
// call; the fourth and sixth are ignored.
void on_keepalive(void* user, int failed, int last, int, int peer_last, int) {
  auto* r = static_cast<keepalive_report*>(user);
  ++r->calls;
  r->failed = failed;
  r->last = last;
  r->peer_last = peer_last;
}

// One end of a connection: the authentication channel, the interface above
// it, and the socket's part of moving frames between them.
class stack_end {
 public:
  // Registers a recording handler for each of the eleven services that send_every_kind uses, so
  // every packet it sends can be delivered and recorded.
  stack_end(const vrk* key, int role, const vrk* authority) : auth(key, role, authority) {
    add<vexa_client_rpc::text_block>("text_block");
    add<vexa_client_rpc::version_info>("versioninfo");
    add<vexa_client_rpc::generic_kv_event>("kvp");
    add<tolvik_rpc::sky_and_time>("skystate");
    add<tolvik_rpc::popup_window>("popup_window_create");
    add<tolvik_rpc::hpbar_data>("hpbar");
    add<tolvik_rpc::enemy_hp_data>("enemyhp");
    add<tolvik_rpc::icon_bar_data>("iconbar");
    add<vexa_client_rpc::audio_playout_data>("sound");
    add<vexa_client_rpc::channel_send_data>("channelsend");
    add<tolvik_rpc::room_terrain_metadata>("room_terrain_metadata");
    // keepalive is passed as the user pointer that on_keepalive casts back.
    iface.set_keepalive_callback(&on_keepalive, &keepalive);
  }

  pipe_end end() {
    // Frames waiting in the interface go into the channel first, so the bytes handed to the pipe
    // include them.
    return {[this](unsigned char* buffer, int capacity) {
              move_outgoing();
              return auth.channel.tx_fill(buffer, capacity);
            },
            [this](const unsigned char* bytes, int length) {
              // The channel stores the bytes first. move_incoming then passes up any frames they
              // completed, and the stored count goes back to the pipe.
              const int stored = auth.channel.rx_store_bytes(bytes, length);
              move_incoming();
              return stored;
            },
            [this] { return auth.closed(); }};
  }

  // Queued frames wait in the interface until the channel is authenticated.
  void move_outgoing() {
    // Before authentication the queue is left alone. The first fill after authentication drains
    // everything queued earlier, in order.
    if (auth.channel.state() != vexa_rpc_channel_authenticated::STATE_AUTHENTICATED) return;
    std::unique_ptr<frame_info> info;
    std::unique_ptr<unsigned char[]> payload;
    int size = 0;
    while (iface.next_outgoing_frame(&info, &payload, &size)) {
      // Each frame must be accepted by the authenticated channel; a refusal fails the test, but
      // the loop goes on.
      EXPECT_EQ(auth.channel.tx_send_frame(*info, payload.get(), size), 1);
    }
  }

  void move_incoming() {
    std::unique_ptr<frame_info> info;
    std::unique_ptr<unsigned char[]> payload;
    int size = 0;
    // Availability is checked before each get. The loop stops at the first frame not yet complete,
    // or when a get returns false.
    while (auth.channel.rx_frame_available() && auth.channel.rx_get_frame(&info, &payload, &size)) {
      // The interface dispatches by service name to the handlers registered in the constructor.
      iface.rx_store_block(*info, payload.get(), size);
    }
  }

  auth_end auth;
  vexa_rpc_channel_interface iface;
  std::vector<std::string> seen;
  keepalive_report keepalive;

 private:
  template <class Message>
  void add(const char* service) {
    // ASSERT here returns only from add, so the constructor goes on registering the rest; a
    // rejected registration still fails the test.
    ASSERT_EQ(iface.register_packet_handler(std::make_unique<recording_handler<Message>>(service, &seen)), 1);
  }
};

// One message of every kind of the game, with its service name and values
// that differ from the defaults (except the all-zero health bar).
std::vector<std::string> send_every_kind(vexa_rpc_channel_interface& iface, const std::string& tag) {
  // The expected records, built in the same order as the packets are sent.
  std::vector<std::string> sent;
  const auto send = [&](const char* service, const google::protobuf::MessageLite& message) {
    EXPECT_EQ(iface.tx_send_packet(service, message), 1) << service;
    sent.push_back(std::string(service) + ":" + message.SerializeAsString());
  };
  vexa_client_rpc::text_block text;
  // The tag makes each side's text differ; the text also carries an escape sequence and the bytes
  // 0xff and 0xfe.
  text.set_text("\x1b[1;32m" + tag + " says hello\xff\xfe\n");
  send("text_block", text);
  vexa_client_rpc::version_info version;
  version.set_client_version("1.100-w32-rc4");
  version.set_client_uuid("0f6e2a9c-1d44-4b1e-9a55-" + tag);
  version.set_client_protocol("tolvik");
  send("versioninfo", version);
  vexa_client_rpc::generic_kv_event kv;
  kv.set_key("tvkstatus");
  kv.set_kvalue(tag);
  kv.set_kv_number(-17);
  send("kvp", kv);
  tolvik_rpc::sky_and_time sky;
  sky.set_outside(1);
  sky.set_sky_visible(1);
  sky.set_overcast(1);
  sky.set_sky_value_4(4);
  sky.set_minute(1199);
  sky.set_printed_time_of_day_string("late evening");
  send("skystate", sky);
  tolvik_rpc::popup_window popup;
  popup.set_name("who");
  popup.set_display_name("Who is online");
  popup.set_columns(100);
  popup.set_rows(-1);
  popup.set_command("who");
  popup.set_options("refresh");
  send("popup_window_create", popup);
  tolvik_rpc::hpbar_data zero_hp;
  // An all-default message serializes to nothing, which exercises the empty payload block. hpbar
  // is also sent a second time, so order within one service is checked too.
  send("hpbar", zero_hp);
  tolvik_rpc::hpbar_data hp;
  hp.set_hp(1);
  hp.set_hp_max(2);
  hp.set_mana(3);
  hp.set_mana_max(4);
  hp.set_move(5);
  // 2147483647 is the largest signed 32-bit value.
  hp.set_move_max(2147483647);
  send("hpbar", hp);
  tolvik_rpc::enemy_hp_data enemy;
  enemy.set_enemy_name("a grey wolf");
  enemy.set_enemy_percent(42);
  send("enemyhp", enemy);
  tolvik_rpc::icon_bar_data icons;
  icons.set_icon_1(1);
  icons.set_icon_3(3);
  icons.set_icon_6(6);
  send("iconbar", icons);
  vexa_client_rpc::audio_playout_data sound;
  sound.set_short_clip_filename("combat/sword_hit");
  send("sound", sound);
  vexa_client_rpc::channel_send_data channel;
  channel.set_channel_name("ooc");
  channel.set_sent_message("~Rhello~n " + tag);
  send("channelsend", channel);
  tolvik_rpc::room_terrain_metadata terrain;
  // For example, i = 3 gives 0x300003, so entries differ in both their high and low bytes.
  for (uint32_t i = 0; i < 10; ++i) terrain.add_base_color(0x100000u * i + i);
  for (uint32_t i = 0; i < 12; ++i) terrain.add_aux_color(i);
  for (uint32_t i = 0; i < 12; ++i) terrain.add_shade_color(0xffffffu - i);
  // Eleven zeros: repeated default values must still arrive as entries, or the serialized forms
  // would differ.
  for (uint32_t i = 0; i < 11; ++i) terrain.add_highlight_color(0);
  send("room_terrain_metadata", terrain);
  return sent;
}

TEST(RpcStack, NegotiatesAuthenticatesCarriesEveryMessageBothWaysAndPings) {
  auth_test_keys& keys = auth_test_keys::get();
  // Each of the six seeds gives pump a different set of cut points, each time with fresh stacks
  // and a fresh clock.
  for (unsigned seed = 1; seed <= 6; ++seed) {
    std::mt19937 random(seed);
    moved_clock clock;
    stack_end client(&keys.client, kClient, &keys.authority_public);
    stack_end server(&keys.server, kServer, &keys.authority_public);
    // Queued before the connection is up: they wait for the exchange.
    const std::vector<std::string> from_client = send_every_kind(client.iface, "client");
    // A single pump carries negotiation, then authentication, then the frames queued before it.
    pump(client.end(), server.end(), random);
    ASSERT_EQ(client.auth.channel.state(), vexa_rpc_channel_authenticated::STATE_AUTHENTICATED) << seed;
    ASSERT_EQ(server.auth.channel.state(), vexa_rpc_channel_authenticated::STATE_AUTHENTICATED) << seed;
    EXPECT_EQ(client.auth.peer_at_status, "Testserver");
    // Order and content must match exactly, including both hpbar packets.
    EXPECT_EQ(server.seen, from_client) << seed;

    const std::vector<std::string> from_server = send_every_kind(server.iface, "server");
    pump(client.end(), server.end(), random);
    EXPECT_EQ(client.seen, from_server) << seed;

    // Each side pings on its thirtieth second; the answers take 80 ms.
    for (int tick = 0; tick < 30; ++tick) {
      client.iface.second_tick();
      server.iface.second_tick();
    }
    client.move_outgoing();
    server.move_outgoing();
    // The clock moves between the pings going out and the answers coming back, so each side
    // reports 80.
    clock.advance(80);
    pump(client.end(), server.end(), random);
    for (stack_end* end : {&client, &server}) {
      // Exactly one report per side, for its own ping being answered.
      EXPECT_EQ(end->keepalive.calls, 1) << seed;
      EXPECT_EQ(end->keepalive.failed, 0) << seed;
      EXPECT_EQ(end->keepalive.last, 80) << seed;
      EXPECT_EQ(end->keepalive.peer_last, 0) << seed;  // the peer had measured nothing yet
    }
    // No transaction is left waiting once both answers have arrived.
    EXPECT_EQ(client.iface.pending_count(), 0);
    EXPECT_EQ(server.iface.pending_count(), 0);
    // Only the single success report from authentication; no failure report followed.
    EXPECT_EQ(client.auth.status_calls, 1);
    EXPECT_EQ(server.auth.status_calls, 1);
  }
}

// The largest message that fits a frame crosses the stack; one byte more is
// refused by the sender and the connection carries on.
TEST(RpcStack, LargestFrameCrossesAndALargerOneIsRefusedWhenSending) {
  auth_test_keys& keys = auth_test_keys::get();
  std::mt19937 random(99);
  stack_end client(&keys.client, kClient, &keys.authority_public);
  stack_end server(&keys.server, kServer, &keys.authority_public);
  // Connects and authenticates with nothing queued.
  pump(client.end(), server.end(), random);

  vexa_client_rpc::text_block big;
  big.set_text(std::string(4000000 - 5, 'g'));  // tag and four length bytes: exactly 4000000
  // The 3999995-byte text needs a four-byte length varint, since it is above 2097151. Adding one
  // tag byte gives 3999995 + 5 = 4000000.
  ASSERT_EQ(big.ByteSizeLong(), 4000000u);
  ASSERT_EQ(server.iface.tx_send_packet("text_block", big), 1);
  pump(client.end(), server.end(), random);
  ASSERT_EQ(client.seen.size(), 1u);
  // EXPECT_TRUE on == keeps a mismatch from printing two 4 MB strings.
  EXPECT_TRUE(client.seen[0] == "text_block:" + big.SerializeAsString());

  log_capture log(1);
  // One more byte makes the serialized message 4000001 bytes, the size the log line reports.
  big.mutable_text()->push_back('g');
  // The interface itself refuses it with 0 and logs a hardfail line; nothing is queued.
  EXPECT_EQ(server.iface.tx_send_packet("text_block", big), 0);
  EXPECT_EQ(log.text(),
            "vexa_rpc_channel_interface.hardfail Error in vexa_rpc_channel_interface::tx_send_packet(), proto frame "
            "size 4000001 is too large.\n");
  vexa_client_rpc::text_block small;
  small.set_text("still here");
  // A small packet sent afterwards must still arrive, showing the refusal did not close the
  // connection.
  server.iface.tx_send_packet("text_block", small);
  pump(client.end(), server.end(), random);
  EXPECT_EQ(client.seen.size(), 2u);
  // The client channel records no failure.
  EXPECT_EQ(client.auth.channel.get_failure_text(), nullptr);
}

struct server_bytes_case {
  const char* name;
  std::string bytes;
  bool before_request;  // arrive before the client has sent its request line
  const char* failure;
};

// What a server can do wrong to the client below the authentication, each
// reaching the client's status report (the text the connection closes with).
TEST(RpcStack, ClientFailsOnEveryFaultOfTheServerStreamWithItsText) {
  auth_test_keys& keys = auth_test_keys::get();
  const std::string ack = "ACK vexa_proto_rpc_1.0\n";
  std::string bad_header = wire_frame(packet_info("a.b", "x"), "p");
  // Adds one to byte 8 of the info block's header.
  bad_header[8] = static_cast<char>(bad_header[8] + 1);
  std::string bad_payload = wire_frame(packet_info("a.b", "x"), "payload");
  // Damages only the last payload byte.
  bad_payload.back() = '?';
  // Except for the early-bytes case, the client sends its request line first, so the server bytes
  // arrive as a reply.
  const server_bytes_case cases[] = {
      {"early bytes", ack, true, "bad server protocol - got early bytes"},
      {"trash", "220 mail.example.com ESMTP\n", false, "server sent us trash instead of ack"},
      {"lots of trash", std::string(6000, '#'), false, "bad server protocol - got lots of trash"},
      {"nack", "NACK\n", false, "server had no matching protocols"},
      {"nack with reason", "NACK no valid protocols\n", false, "server had no matching protocols: no valid protocols"},
      {"wrong protocol", "ACK vexa_proto_rpc_0.9\n", false,
       "bad server protocol - all request types invalid or unknown"},
      {"request instead of ack", "REQUEST vexa_proto_rpc_1.0\n", false,
       "server sent us REQUEST instead of ack, perhaps not in server mode?"},
      {"ack without args", "ACK\n", false, "bad server ack - no args found"},
      {"bad header checksum", ack + bad_header, false, "receive data corruption"},
      {"bad payload checksum", ack + bad_payload, false, "block unframer failure 2 - receive data corruption"},
      {"oversized block", ack + wire_header(4000001, 0), false, "receive data corruption"},
      {"unparsable frame info", ack + wire_block(std::string("\x0a\x7f", 2)) + wire_block(""), false,
       "proto parse failed"},
  };
  for (const auto& c : cases) {
    log_capture log(0);
    stack_end client(&keys.client, kClient, &keys.authority_public);
    unsigned char request[100];
    if (!c.before_request) {
      // The client's request line is 27 bytes; once it is out, the following server bytes count as
      // the reply to it.
      ASSERT_EQ(client.auth.channel.tx_fill(request, sizeof request), 27) << c.name;
    }
    // The server's bytes arrive one at a time: no read boundary may matter.
    for (char byte : c.bytes) {
      // A fresh pipe_end each time still routes through the same client, so incoming frames reach
      // its interface.
      client.end().rx_store(reinterpret_cast<const unsigned char*>(&byte), 1);
      // Stops at the first status report, so later bytes of the case cannot change the outcome.
      if (client.auth.status_calls) break;
    }
    // Exactly one report, and its text is the failure expected for that case.
    EXPECT_EQ(client.auth.status_calls, 1) << c.name;
    EXPECT_EQ(client.auth.status_text, c.failure) << c.name;
    EXPECT_TRUE(client.auth.closed()) << c.name;
    // No packet reaches the handlers in any failing case.
    EXPECT_TRUE(client.seen.empty()) << c.name;
  }
}

struct client_bytes_case {
  const char* name;
  std::string bytes;
  const char* reply;
  const char* failure;
};

TEST(RpcStack, ServerRefusesABadRequestLineWithANackAndItsText) {
  auth_test_keys& keys = auth_test_keys::get();
  const client_bytes_case cases[] = {
      {"trash", "GET / HTTP/1.1\n", "NACK bad request\n", "bad client protocol - no request found"},
      {"lots of trash", std::string(6000, '#'), "NACK bad request\n", "bad client protocol - got lots of trash"},
      {"no args", "REQUEST\n", "NACK bad request args\n", "bad client protocol - no request args found"},
      {"wrong protocol", "REQUEST vexa_proto_rpc_0.9 other\n", "NACK no valid protocols\n",
       "bad client protocol - all request types invalid or unknown"},
  };
  for (const auto& c : cases) {
    log_capture log(0);
    stack_end server(&keys.server, kServer, &keys.authority_public);
    // Unlike the client cases, all the bytes arrive in a single call.
    server.end().rx_store(bytes_of(c.bytes), static_cast<int>(c.bytes.size()));
    EXPECT_EQ(server.auth.status_calls, 0) << c.name;  // not before the refusal went out
    // drain_tx collects the NACK line the server queued in reply.
    EXPECT_EQ(drain_tx(server.auth.channel), c.reply) << c.name;
    EXPECT_STREQ(server.auth.channel.get_failure_text(), c.failure) << c.name;
    // After the reply is drained, the status is reported once, with the same text as the channel's
    // failure.
    EXPECT_EQ(server.auth.status_calls, 1) << c.name;
    EXPECT_EQ(server.auth.status_text, c.failure) << c.name;
  }
}

// A byte changed on the way after the exchange: the receiving stack closes
// with the corruption, and nothing of the damaged frame is handed up.
TEST(RpcStack, DamageInTransitAfterAuthenticationClosesTheReceiver) {
  auth_test_keys& keys = auth_test_keys::get();
  std::mt19937 random(5);
  stack_end client(&keys.client, kClient, &keys.authority_public);
  stack_end server(&keys.server, kServer, &keys.authority_public);
  pump(client.end(), server.end(), random);
  ASSERT_EQ(client.auth.channel.state(), vexa_rpc_channel_authenticated::STATE_AUTHENTICATED);

  log_capture log(0);
  vexa_client_rpc::text_block text;
  text.set_text("The gate creaks open.\n");
  server.iface.tx_send_packet("text_block", text);
  // Moves the frame into the channel by hand, since the wire bytes are drained directly instead of
  // pumped.
  server.move_outgoing();
  std::string wire = drain_tx(server.auth.channel);
  // Flips one bit three bytes from the end, inside the text payload block, because the payload
  // block comes last.
  wire[wire.size() - 3] ^= 0x20;
  // All the damaged bytes arrive in a single call.
  client.end().rx_store(bytes_of(wire), static_cast<int>(wire.size()));
  EXPECT_TRUE(client.seen.empty());
  EXPECT_EQ(client.auth.status_calls, 1);  // the success, nothing more
  // The fault is found at step 2, the payload block, so the info block before it parsed without
  // error.
  EXPECT_STREQ(client.auth.channel.get_failure_text(), "block unframer failure 2 - receive data corruption");
  EXPECT_TRUE(client.auth.closed());
}

}  // namespace
