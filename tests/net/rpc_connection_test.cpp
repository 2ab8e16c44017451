// The client's RPC connection at its edges: what a session leaves behind
// for the next, and the last frames on either side of a close.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "client_interface/pkz_rpc_socket_generic.pb.h"
#include "net/init_ssl.h"
#include "tests/net/loopback_peer.h"
#include "tests/net/rpc_peer.h"
#include "tests/support/client_under_test.h"
#include "tools/reference_server/reference_server.h"
#include "vexa_rpc/vexa_rpc_channel_auth.pb.h"
#include "vexa_rpc/vexa_rpc_channel_authenticated.h"
#include "vexa_rpc/vexa_rpc_channel_base.h"

namespace {

using auth_message = vexa_rpc::vexa_rpc_channel_auth;
using frame_info = vexa_rpc::vexa_proto_framer_frameinfo;

// The window event that marks the connection as shown closed; event order is checked against it.
const char kClosed[] = "write:Connection to server closed.\n";

class RpcConnection : public ::testing::Test, public client_under_test {
 protected:
  void SetUp() override { ASSERT_EQ(init_ssl(), 1); }
  // Gives the first matching position, or events.size() when absent, so ASSERT_LT against the size
  // checks presence.
  size_t event_index(const std::string& event) const {
    return static_cast<size_t>(std::find(window.events.begin(), window.events.end(), event) - window.events.begin());
  }
};

TEST_F(RpcConnection, TagCutByADroppedConnectionNeverSwallowsTheNextSessionsText) {
  reference_server server{reference_server_options{}};
  ASSERT_TRUE(server.start()) << server.failure();
  point_at(server.text_port(), server.rpc_port());
  // The same cut tag is followed once by an RPC session and once by a text session.
  for (const bool next_over_rpc : {true, false}) {
    SCOPED_TRACE(next_over_rpc ? "next session over RPC" : "next session as text");
    forget();
    connect_rpc_server(connection, 0);
    ASSERT_TRUE(loop.run_until([&] { return connected(); }, 10000));
    // The echo opens a tag with data and never ends it; then the server
    // drops the connection.
    connection.send_command("say ;sfoo;cut");
    // Waiting for the echo ensures the unfinished tag has reached the client before the drop.
    ASSERT_TRUE(loop.run_until([&] { return received("You say '"); }));
    connection.send_command("drop");
    ASSERT_TRUE(loop.run_until([&] { return disconnected_shown(); }));
    loop.run_seconds(1);

    forget();
    if (next_over_rpc) {
      connect_rpc_server(connection, 0);
    } else {
      connect_text_server(connection, 0);
    }
    const std::string welcome = "\x1b[1;33mWelcome to the Quorvane reference server.";
    EXPECT_TRUE(loop.run_until([&] { return received("Welcome to the Quorvane reference server."); }, 10000));
    // compare returns 0 only if the text starts with exactly the welcome, so nothing left over
    // from the cut tag may come before it.
    EXPECT_EQ(window.received.compare(0, welcome.size(), welcome), 0) << "begins " << window.received.substr(0, 20);
    EXPECT_EQ(window.count_events("tag:"), 0) << "the old tag went on";
    disconnect_from_server(connection, "Done.");
    loop.run_seconds(1);
  }
  server.stop();
}

TEST_F(RpcConnection, ClientsLastAuthenticationFrameReachesThePeerBeforeTheClose) {
  // A server whose key the authority signed, but whose signature over the
  // client's nonce is wrong: the client says why it leaves, then goes.
  std::vector<int> steps_seen;
  bool stream_ended = false;
  loopback_peer server(loopback_peer::mode::tls);
  server.serve([&](peer_link& link) {
    // The peer speaks only the base layer, so it handles auth frames itself and sees exactly what
    // the client sends.
    vexa_rpc_channel_base base(2);
    std::vector<auth_message> received;
    // Parses every complete frame as an auth message, dropping those that fail to parse; it
    // reports true once at least one arrived.
    auto take_frames = [&] {
      std::unique_ptr<frame_info> info;
      std::unique_ptr<unsigned char[]> payload;
      int size = 0;
      while (base.rx_get_frame(&info, &payload, &size)) {
        auth_message message;
        if (message.ParseFromArray(payload.get(), size)) received.push_back(message);
      }
      return !received.empty();
    };
    // If the hello never comes, the script returns with steps_seen empty, which fails the check
    // below.
    if (!pump_rpc(link, base, take_frames)) return;  // the hello
    auth_message reply;
    reply.set_auth_step(auth_message::SERVER_REPLY);
    reply.set_server_nonce("0123456789abcdef");
    vexa_heap_string_buffer wrong(40000);
    reference_server_key().ss(wrong, "not the client's nonce");
    reply.set_server_hash(wrong.text());
    // The key is the real signed one, so only the signature over the nonce is wrong.
    reply.set_server_public_key(public_key_text(reference_server_key()));
    frame_info info;
    info.set_frame_owner(frame_info::OWNER_AUTH_CHANNEL);
    info.set_proto_name("vexa_rpc.vexa_rpc_channel_auth");
    const std::string bytes = reply.SerializeAsString();
    base.tx_send_block(info, bytes_of(bytes), static_cast<int>(bytes.size()));
    // Clearing leaves only frames that come after the reply to be counted.
    received.clear();
    pump_rpc(link, base, take_frames);
    for (const auto& m : received) steps_seen.push_back(m.auth_step());
    // receive_some gives "" both at end of stream and after 2 s of silence, so either sets
    // stream_ended.
    stream_ended = link.receive_some(2000).empty();
  });
  point_at(server.port(), server.port());
  connect_rpc_server(connection, 0);
  ASSERT_TRUE(loop.run_until([&] { return disconnected_shown(); }, 10000));
  EXPECT_TRUE(window.has_event("write:Unable to connect to remote server.\n"));
  // The predicate is never true, so the loop simply runs 200 ms while the client's last frame is
  // written.
  loop.run_until([] { return false; }, 200);  // the socket drains and goes
  server.join();
  // Exactly one frame, the close, must follow the reply.
  EXPECT_EQ(steps_seen, std::vector<int>{auth_message::AUTH_CLOSE}) << "the peer never learnt why";
  EXPECT_TRUE(stream_ended);
}

TEST_F(RpcConnection, ServersLastFramesArrivingWithTheCloseAreShownFirst) {
  std::atomic<bool> say_goodbye{false};
  loopback_peer server(loopback_peer::mode::tls);
  server.serve([&](peer_link& link) {
    vexa_rpc_channel_authenticated channel(&reference_server_key(), 2, vexa_rpc_keys::instance().authority_key());
    int frames = 0;
    auto identified = [&] {
      std::unique_ptr<frame_info> info;
      std::unique_ptr<unsigned char[]> payload;
      int size = 0;
      while (channel.rx_get_frame(&info, &payload, &size)) ++frames;  // the client's version_info
      return frames > 0;
    };
    // Waits for the client's version_info, which arrives only after the authentication handshake.
    if (!pump_rpc(link, channel, identified, 10000)) return;
    wait_for(say_goodbye);
    vexa_client_rpc::text_block goodbye;
    goodbye.set_text("Goodbye.\n");
    const std::string bytes = goodbye.SerializeAsString();
    channel.tx_send_frame(packet_info("vexa_client_rpc.text_block", "text_block"), bytes_of(bytes),
                          static_cast<int>(bytes.size()));
    // When the script returns, the polite ending sends close_notify and closes, so the last frame
    // and the end of the stream come close together.
    link.send(drain_tx(channel));
  });
  point_at(server.port(), server.port());
  connect_rpc_server(connection, 0);
  ASSERT_TRUE(loop.run_until([&] { return connected(); }, 10000));
  loop.run_until([] { return false; }, 100);  // the identification goes out
  // The last text and the end of the stream are both waiting when the
  // client next reads.
  say_goodbye = true;
  // After join the frame and close are sent. The 50 ms sleep lets both reach the client's socket
  // before its next read.
  server.join();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(loop.run_until([&] { return disconnected_shown(); }));
  const size_t goodbye = event_index("text:Goodbye.\n");
  ASSERT_LT(goodbye, window.events.size()) << "the last text was lost";
  // The goodbye must be shown before the closed message, not dropped by the close.
  EXPECT_LT(goodbye, event_index(kClosed));
}

}  // namespace
