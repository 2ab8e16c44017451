/*
 * Tests the base channel's line negotiation and framing in both roles by feeding it bytes and
 * draining what it wants to send. A client first sends its REQUEST line, then waits for an ACK
 * line before it lets queued frames out. A server answers the request with an ACK or NACK line and
 * reports a refusal only after that line has gone out. Results are read from handed-up frames,
 * failure text and state, and one test checks that tx_pending agrees with every fill.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/support/log_capture.h"
#include "tests/vexa_rpc/rpc_wire.h"
#include "vexa_rpc/vexa_rpc_channel_base.h"

namespace {

using base = vexa_rpc_channel_base;
using frame_info = base::frame_info;

// The stored count is ignored; tests judge the outcome by state, failure text and frames.
void feed(base& channel, const std::string& bytes) {
  channel.rx_store_bytes(bytes_of(bytes), static_cast<int>(bytes.size()));
}

// Service names of every frame the channel hands up now.
std::vector<std::string> frames(base& channel) {
  std::vector<std::string> names;
  std::unique_ptr<frame_info> info;
  std::unique_ptr<unsigned char[]> payload;
  int size = 0;
  while (channel.rx_get_frame(&info, &payload, &size)) {
    // Each frame becomes "service=payload", so a frame with no payload still shows as "service=".
    names.push_back(info->rpc_service_name() + "=" +
                    std::string(reinterpret_cast<const char*>(payload.get()), static_cast<size_t>(size)));
  }
  return names;
}

std::string failure(const base& channel) {
  const char* text = channel.get_failure_text();
  // A null failure becomes "(none)", so a channel with no failure can be compared as plain text.
  return text ? text : "(none)";
}

const std::string kAck = "ACK vexa_proto_rpc_1.0\n";
const std::string kRequest = "REQUEST vexa_proto_rpc_1.0\n";

TEST(ChannelBaseClient, FirstBytesAreTheRequestLineAndFramesWaitForTheAck) {
  base client(base::ROLE_CLIENT);
  // Queued before any byte has gone out, this frame must not overtake the negotiation.
  ASSERT_EQ(client.tx_send_block(packet_info("a.b", "early"), nullptr, 0), 1);
  EXPECT_EQ(drain_tx(client), kRequest);
  EXPECT_EQ(client.get_state(), base::CLIENT_WAIT_ACK);
  EXPECT_EQ(drain_tx(client), "");  // nothing more until the server accepted
  feed(client, kAck);
  EXPECT_EQ(client.get_state(), base::NEGOTIATED);
  EXPECT_EQ(drain_tx(client), wire_frame(packet_info("a.b", "early"), ""));
}

struct reply_case {
  std::string reply;
  const char* failure;  // null: negotiated
};

TEST(ChannelBaseClient, ServerReplyIsJudgedByItsWords) {
  // The cases show that matching ignores the case of ACK, NACK and the protocol name and accepts a
  // tab and extra words, while a trailing \r makes the protocol unknown; 5000 x's followed by 999
  // NULs still count as a full buffer with no line end.
  const reply_case cases[] = {
      {kAck, nullptr},
      {"ack VEXA_Proto_RPC_1.0\n", nullptr},
      {"ACK\tvexa_proto_rpc_1.0 extra words\n", nullptr},
      {"NACK\n", "server had no matching protocols"},
      {"NACK   \n", "server had no matching protocols"},
      {"NACK no valid protocols\n", "server had no matching protocols: no valid protocols"},
      {"nack bad request\n", "server had no matching protocols: bad request"},
      {"ACK\n", "bad server ack - no args found"},
      {"ACK \n", "bad server ack - no args found"},
      {"ACK vexa_proto_rpc_2.0\n", "bad server protocol - all request types invalid or unknown"},
      {"ACK vexa_proto_rpc_1.0\r\n", "bad server protocol - all request types invalid or unknown"},
      {"ACKNOWLEDGE vexa_proto_rpc_1.0\n", "server sent us trash instead of ack"},
      {kRequest, "server sent us REQUEST instead of ack, perhaps not in server mode?"},
      {"HTTP/1.1 400 Bad Request\n", "server sent us trash instead of ack"},
      {"\n", "server sent us trash instead of ack"},
      {std::string(5999, 'x'), "bad server protocol - got lots of trash"},
      {std::string(7000, 'x') + "\n", "server sent us trash instead of ack"},
      {std::string(5000, 'x') + std::string(999, '\0'), "bad server protocol - got lots of trash"},
  };
  for (const auto& c : cases) {
    base client(base::ROLE_CLIENT);
    // The request line is drained first, because bytes that arrive before it have a failure of
    // their own.
    drain_tx(client);
    feed(client, c.reply);
    if (c.failure) {
      EXPECT_EQ(failure(client), c.failure) << c.reply.substr(0, 40);
      EXPECT_EQ(client.get_state(), base::FAILED) << c.reply.substr(0, 40);
      // A failed client wants no more bytes and has nothing more to send.
      EXPECT_EQ(client.rx_bytes_wanted(), 0);
      EXPECT_EQ(drain_tx(client), "");
    } else {
      EXPECT_EQ(failure(client), "(none)") << c.reply;
      EXPECT_EQ(client.get_state(), base::NEGOTIATED) << c.reply;
    }
  }
}

TEST(ChannelBaseClient, ReplyWithoutNewlineWaitsUntilTheBufferIsFull) {
  base client(base::ROLE_CLIENT);
  drain_tx(client);
  // 5998 bytes without a newline still leave the client waiting; the 5999th byte fills the buffer
  // and fails it.
  feed(client, std::string(5998, 'x'));
  EXPECT_EQ(client.get_state(), base::CLIENT_WAIT_ACK);
  EXPECT_EQ(failure(client), "(none)");
  feed(client, "y");
  EXPECT_EQ(failure(client), "bad server protocol - got lots of trash");
}

TEST(ChannelBaseClient, BytesBeforeTheRequestIsSentFail) {
  base client(base::ROLE_CLIENT);
  // Nothing has been drained yet, so this ACK arrives before the request has left.
  feed(client, kAck);
  EXPECT_EQ(failure(client), "bad server protocol - got early bytes");
  EXPECT_EQ(drain_tx(client), "");
}

TEST(ChannelBaseClient, FrameBytesInTheSameReadAsTheAckAreKept) {
  base client(base::ROLE_CLIENT);
  drain_tx(client);
  feed(client, kAck + wire_frame(packet_info("a.b", "one"), "1") + wire_frame(packet_info("a.b", "two"), ""));
  EXPECT_EQ(frames(client), (std::vector<std::string>{"one=1", "two="}));
}

// The server's whole answer cut into two reads at every point, and into
// random pieces: the same frames come up, each as soon as it is whole.
TEST(ChannelBaseClient, EverySplitOfTheServerStreamGivesTheSameFrames) {
  const std::string stream = kAck + wire_frame(packet_info("a.b", "one"), "first") +
                             wire_frame(packet_info("a.b", "two"), std::string(300, 's'));
  const std::vector<std::string> expected = {"one=first", "two=" + std::string(300, 's')};
  // Split 0 puts everything in the second read and the last split puts everything in the first;
  // the splits in between cut inside the ACK line and inside each frame.
  for (size_t split = 0; split <= stream.size(); ++split) {
    base client(base::ROLE_CLIENT);
    drain_tx(client);
    feed(client, stream.substr(0, split));
    std::vector<std::string> got = frames(client);
    feed(client, stream.substr(split));
    for (const auto& f : frames(client)) got.push_back(f);
    ASSERT_EQ(got, expected) << "split " << split;
  }
  // A fixed seed keeps the pieces reproducible; each piece is 1 to 40 bytes, cut short at the end
  // of the stream.
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    base client(base::ROLE_CLIENT);
    drain_tx(client);
    std::vector<std::string> got;
    for (size_t at = 0; at < stream.size();) {
      const size_t n = std::min(stream.size() - at, static_cast<size_t>(random() % 40 + 1));
      feed(client, stream.substr(at, n));
      at += n;
      for (const auto& f : frames(client)) got.push_back(f);
    }
    ASSERT_EQ(got, expected) << "round " << round;
  }
}

TEST(ChannelBaseClient, CorruptFrameAfterTheAckFailsWithTheFramerReason) {
  log_capture log(1);
  base client(base::ROLE_CLIENT);
  drain_tx(client);
  std::string bad = wire_frame(packet_info("a.b", "one"), "1");
  // Changes one byte near the start of the frame so the framer rejects it.
  bad[3] = 'Z';
  feed(client, kAck + bad);
  EXPECT_EQ(frames(client), std::vector<std::string>{});
  EXPECT_EQ(failure(client), "receive data corruption");
  EXPECT_EQ(client.rx_bytes_wanted(), 0);
}

TEST(ChannelBaseClient, TooSmallTxBufferFailsTheChannel) {
  log_capture log(1);
  base client(base::ROLE_CLIENT);
  // kRequest is 27 bytes long, so a 26-byte buffer is one byte short, as the logged text states.
  unsigned char buffer[26];
  EXPECT_EQ(client.tx_fill(buffer, sizeof buffer), 0);
  EXPECT_EQ(log.text(),
            "vexa_rpc_proto_framer.sanity vexa_rpc_channel_base tx buffer needs at least 27 bytes for initial "
            "negotiation string, only got 26.\n");
  EXPECT_EQ(client.get_state(), base::FAILED);
  EXPECT_NE(client.get_failure_text(), nullptr);
}

struct request_case {
  std::string request;
  const char* reply;    // the line sent back, without its newline
  const char* failure;  // null: negotiated
};

TEST(ChannelBaseServer, ClientRequestIsAnsweredWithAckOrNack) {
  // The ACK echoes the protocol name as the client wrote it, so an upper-case request gets an
  // upper-case ACK; "1.00" does not match "1.0", so names must match in full.
  const request_case cases[] = {
      {kRequest, "ACK vexa_proto_rpc_1.0", nullptr},
      {"request other_rpc_9 VEXA_PROTO_RPC_1.0 more\n", "ACK VEXA_PROTO_RPC_1.0", nullptr},
      {"GET / HTTP/1.0\n", "NACK bad request", "bad client protocol - no request found"},
      {"\n", "NACK bad request", "bad client protocol - no request found"},
      {"REQUEST\n", "NACK bad request args", "bad client protocol - no request args found"},
      {"REQUEST   \n", "NACK bad request args", "bad client protocol - no request args found"},
      {"REQUEST foo vexa_proto_rpc_1.00\n", "NACK no valid protocols",
       "bad client protocol - all request types invalid or unknown"},
      {std::string(5999, 'x'), "NACK bad request", "bad client protocol - got lots of trash"},
  };
  for (const auto& c : cases) {
    base server(base::ROLE_SERVER);
    feed(server, c.request);
    // A refusal is only reported once it has been sent.
    EXPECT_EQ(failure(server), "(none)") << c.request.substr(0, 40);
    EXPECT_EQ(drain_tx(server), std::string(c.reply) + "\n") << c.request.substr(0, 40);
    if (c.failure) {
      EXPECT_EQ(failure(server), c.failure) << c.request.substr(0, 40);
      EXPECT_EQ(server.get_state(), base::FAILED);
      // Once failed, the server gives no answer even to a valid request.
      feed(server, kRequest);  // ignored from now on
      EXPECT_EQ(drain_tx(server), "");
    } else {
      EXPECT_EQ(server.get_state(), base::NEGOTIATED);
    }
  }
}

// The client's first frame may follow its request line in the same read or
// in any later one, also before the ACK went out; it comes up at once, and
// what the server queues goes out behind the ACK.
TEST(ChannelBaseServer, EverySplitOfTheClientStreamGivesTheFrameAndQueuedFramesFollowTheAck) {
  const std::string stream = kRequest + wire_frame(packet_info("a.b", "hello"), "nonce");
  // Splits that fall inside the request line hold back the ACK until the line is whole; the frame
  // comes up in whichever read completes it.
  for (size_t split = 0; split <= stream.size(); ++split) {
    base server(base::ROLE_SERVER);
    // Queued before the request arrives, this reply must wait behind the ACK.
    ASSERT_EQ(server.tx_send_block(packet_info("a.b", "reply"), bytes_of(std::string("r")), 1), 1);
    feed(server, stream.substr(0, split));
    std::vector<std::string> got = frames(server);
    const std::string sent = drain_tx(server);
    feed(server, stream.substr(split));
    for (const auto& f : frames(server)) got.push_back(f);
    const std::string all_sent = sent + drain_tx(server);
    ASSERT_EQ(got, std::vector<std::string>{"hello=nonce"}) << "split " << split;
    ASSERT_EQ(all_sent, kAck + wire_frame(packet_info("a.b", "reply"), "r")) << "split " << split;
  }
}

TEST(ChannelBaseServer, TooSmallTxBufferForTheReplyFails) {
  log_capture log(1);
  base server(base::ROLE_SERVER);
  // A line without REQUEST calls for "NACK bad request\n", which is 17 bytes, so a 10-byte buffer
  // cannot hold it.
  feed(server, "hello\n");
  unsigned char buffer[10];
  EXPECT_EQ(server.tx_fill(buffer, sizeof buffer), 0);
  EXPECT_EQ(log.text(),
            "vexa_rpc_proto_framer.sanity vexa_rpc_channel_base tx buffer needs at least 17 bytes for nack send, only "
            "got 10.\n");
  EXPECT_EQ(server.get_state(), base::FAILED);
}

// The socket takes an outgoing buffer only when tx_pending says a fill will
// write: it must say so exactly, in every state of both roles.
TEST(ChannelBase, TxPendingForetellsEveryFill) {
  // Fills until pending says no; each fill must agree with what pending said.
  auto drain_checked = [](base& channel, const char* step) {
    // A 4096-byte buffer needs at least three fills for the 10000-byte frame, so pending is also
    // checked between partial fills.
    std::vector<unsigned char> buffer(4096);
    for (int fills = 0; fills < 100; ++fills) {
      const bool pending = channel.tx_pending();
      const int written = channel.tx_fill(buffer.data(), static_cast<int>(buffer.size()));
      ASSERT_EQ(pending, written > 0) << step << ", fill " << fills;
      if (!pending) return;
    }
    FAIL() << step << ": never drained";
  };
  const std::string big(10000, 'b');

  base client(base::ROLE_CLIENT);
  drain_checked(client, "client request line");
  ASSERT_EQ(client.tx_send_block(packet_info("a.b", "early"), bytes_of(big), static_cast<int>(big.size())), 1);
  drain_checked(client, "frame waiting for the ack");
  feed(client, kAck);
  drain_checked(client, "frame after the ack, over several fills");
  // Bytes that are not a valid frame fail the negotiated client, and a failed client must report
  // nothing pending.
  feed(client, "corrupt frame bytes");
  ASSERT_EQ(client.get_state(), base::FAILED);
  drain_checked(client, "failed client");

  base server(base::ROLE_SERVER);
  drain_checked(server, "server before the request");
  feed(server, kRequest);
  drain_checked(server, "ack");
  base refusing(base::ROLE_SERVER);
  feed(refusing, "GET / HTTP/1.0\n");
  drain_checked(refusing, "nack");
  EXPECT_EQ(refusing.get_state(), base::FAILED);
}

TEST(ChannelBase, BogusRoleFailsAndResetStartsAfresh) {
  log_capture log(1);
  // A role value the channel rejects fails it at construction.
  base channel(3);
  EXPECT_EQ(log.text(), "vexa_rpc_proto_framer.sanity vexa_rpc_channel_base created with bogus server/client flag.\n");
  EXPECT_EQ(channel.get_state(), base::FAILED);
  EXPECT_NE(channel.get_failure_text(), nullptr);
  EXPECT_EQ(drain_tx(channel), "");

  // reset clears the failure and starts negotiation again in the given role, even on a channel
  // that never started properly.
  channel.reset(base::ROLE_CLIENT);
  EXPECT_EQ(channel.get_failure_text(), nullptr);
  EXPECT_EQ(drain_tx(channel), kRequest);
  feed(channel, kAck);
  EXPECT_EQ(channel.get_state(), base::NEGOTIATED);
  // A negotiated channel can also be reset, here back to waiting for a request as a server.
  channel.reset(base::ROLE_SERVER);
  EXPECT_EQ(channel.get_state(), base::SERVER_WAIT_REQUEST);
}

}  // namespace
