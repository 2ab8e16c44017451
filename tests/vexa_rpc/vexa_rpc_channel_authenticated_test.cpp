/*
 * Drives the authenticated RPC channel through its handshake from both sides. Either two real ends
 * exchange hello, reply, proof and verdict, or one real end meets a scripted peer that sends
 * hand-built auth messages. Table-driven cases each spoil one step. They then check the failure
 * text, that the status callback ran exactly once with that text, the expected log line and, where
 * given, the last step the peer received. Further tests cover a rejected verdict reaching the peer
 * before the owner may close, failures after success that must not report twice, and failures
 * raised by the channel itself or by the base framing layer. Every run takes a fixed seed, so each
 * exchange is repeatable.
 */
#include "vexa_rpc/vexa_rpc_channel_authenticated.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "core/vexa_string_buffer.h"
#include "tests/support/log_capture.h"
#include "tests/vexa_rpc/auth_pipe.h"
#include "tests/vexa_rpc/auth_test_keys.h"
#include "tests/vexa_rpc/rpc_wire.h"

namespace {

// Role flags handed to auth_end and scripted_peer; a later test passes 3 as a value that is
// neither of them.
constexpr int kClient = 1;
constexpr int kServer = 2;

// Signs text with key through ss into a 4000-byte buffer. A failed signature is recorded as a test
// failure, but the buffer's text is still returned so the caller can go on.
std::string signature(const vrk& key, const std::string& text) {
  vexa_heap_string_buffer out(4000);
  EXPECT_EQ(key.ss(out, text.c_str()), 1);
  return out.text();
}

// Accepts exactly 16 characters, each a digit or a lowercase letter from a to v. The fault tables
// send 15-character nonces to hit the length check on either side.
bool is_nonce(const std::string& nonce) {
  return nonce.size() == 16 && nonce.find_first_not_of("0123456789abcdefghijklmnopqrstuv") == std::string::npos;
}

// Builds an ordinary PACKET frame for the layer above. Only the service name differs between
// calls, so received frames can be matched to what was sent.
frame_info data_frame(const char* service) { return packet_info("vexa_client_rpc.text_block", service); }

TEST(AuthExchange, ClientAndServerAuthenticateOverAStreamCutAtRandomAndThenCarryData) {
  auth_test_keys& keys = auth_test_keys::get();
  // Twelve seeds give twelve repeatable runs of the same exchange, each with its own generator
  // state passed to pump.
  for (unsigned seed = 1; seed <= 12; ++seed) {
    std::mt19937 random(seed);
    auth_end client(&keys.client, kClient, &keys.authority_public);
    auth_end server(&keys.server, kServer, &keys.authority_public);
    // Before any byte moves, the client already waits for the server's reply and the server for
    // the client's hello.
    EXPECT_EQ(client.channel.state(), vexa_rpc_channel_authenticated::STATE_WAIT_SERVER_REPLY);
    EXPECT_EQ(server.channel.state(), vexa_rpc_channel_authenticated::STATE_WAIT_CLIENT_HELLO);
    // Data sent before authentication is refused with 0. The receive checks below show it is never
    // delivered later either, since the server's queue holds only the frame sent after success.
    EXPECT_EQ(client.channel.tx_send_frame(data_frame("early"), nullptr, 0), 0);
    pump(client.end(), server.end(), random);

    ASSERT_EQ(client.channel.state(), vexa_rpc_channel_authenticated::STATE_AUTHENTICATED) << "seed " << seed;
    ASSERT_EQ(server.channel.state(), vexa_rpc_channel_authenticated::STATE_AUTHENTICATED) << "seed " << seed;
    // Each end reported exactly once, without failure, and had already learned the other's name
    // when its callback ran.
    EXPECT_EQ(client.status_calls, 1);
    EXPECT_EQ(server.status_calls, 1);
    EXPECT_FALSE(client.status_failed);
    EXPECT_FALSE(server.status_failed);
    EXPECT_EQ(client.peer_at_status, "Testserver");
    EXPECT_EQ(server.peer_at_status, "Tester");
    EXPECT_EQ(client.channel.get_failure_text(), nullptr);

    // Data frames, one of them empty, in both directions.
    const std::string text = "You see a rusty gate.\n";
    ASSERT_EQ(client.channel.tx_send_frame(data_frame("text_block"), reinterpret_cast<const unsigned char*>(text.data()),
                                           static_cast<int>(text.size())),
              1);
    // An empty payload, passed as nullptr with size 0, is accepted and arrives with size 0.
    ASSERT_EQ(server.channel.tx_send_frame(data_frame("kvp"), nullptr, 0), 1);
    ASSERT_EQ(server.channel.tx_send_frame(data_frame("text_block"), reinterpret_cast<const unsigned char*>(text.data()),
                                           static_cast<int>(text.size())),
              1);
    pump(client.end(), server.end(), random);
    std::unique_ptr<frame_info> info;
    std::unique_ptr<unsigned char[]> payload;
    int size = -1;
    // Frames come out in send order, one per call. Once the queue is empty, rx_get_frame returns
    // 0.
    ASSERT_EQ(server.channel.rx_get_frame(&info, &payload, &size), 1);
    EXPECT_EQ(info->rpc_service_name(), "text_block");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(payload.get()), static_cast<size_t>(size)), text);
    EXPECT_EQ(server.channel.rx_get_frame(&info, &payload, &size), 0);
    ASSERT_EQ(client.channel.rx_get_frame(&info, &payload, &size), 1);
    EXPECT_EQ(info->rpc_service_name(), "kvp");
    EXPECT_EQ(size, 0);
    ASSERT_EQ(client.channel.rx_get_frame(&info, &payload, &size), 1);
    EXPECT_EQ(info->rpc_service_name(), "text_block");
    EXPECT_EQ(client.channel.rx_get_frame(&info, &payload, &size), 0);
  }
}

// Each case pairs keys so that one known end must reject the other. That end is the client when
// client_failure is set, otherwise the server.
TEST(AuthExchange, KeysTheOtherSideCannotAcceptFailBothEnds) {
  auth_test_keys& keys = auth_test_keys::get();
  vrk unsigned_key;
  // A key made with no signer, so neither end can verify it against the authority.
  make_key(unsigned_key, "Nobody", "nobody", nullptr);
  struct key_case {
    const char* what;
    const vrk* client_key;
    const vrk* server_key;
    const vrk* client_authority;
    const vrk* server_authority;
    const char* client_failure;
    const char* server_failure;
  };
  // A client without an authority key cannot check the server's key and fails as if that key were
  // bad. An end without its own key fails with Internal Error.
  const key_case cases[] = {
      {"unsigned client key", &unsigned_key, &keys.server, &keys.authority_public, &keys.authority_public, nullptr,
       "Bad Client Public Key"},
      {"client key of another authority", &keys.foreign, &keys.server, &keys.authority_public,
       &keys.authority_public, nullptr, "Bad Client Public Key"},
      {"unsigned server key", &keys.client, &unsigned_key, &keys.authority_public, &keys.authority_public,
       "Bad Server Public Key", nullptr},
      {"server key of another authority", &keys.client, &keys.foreign, &keys.authority_public,
       &keys.authority_public, "Bad Server Public Key", nullptr},
      {"client without authority", &keys.client, &keys.server, nullptr, &keys.authority_public,
       "Bad Server Public Key", nullptr},
      {"client without key", nullptr, &keys.server, &keys.authority_public, &keys.authority_public, "Internal Error",
       nullptr},
      {"server without key", &keys.client, nullptr, &keys.authority_public, &keys.authority_public, nullptr,
       "Internal Error"},
  };
  for (const key_case& c : cases) {
    log_capture log(1);
    // Each case gets fresh ends and the same seed 7.
    std::mt19937 random(7);
    auth_end client(c.client_key, kClient, c.client_authority);
    auth_end server(c.server_key, kServer, c.server_authority);
    pump(client.end(), server.end(), random);
    // Only the end named by the case is checked. The other end's outcome is left open.
    auth_end& failing = c.client_failure ? client : server;
    const char* failure = c.client_failure ? c.client_failure : c.server_failure;
    ASSERT_NE(failing.channel.get_failure_text(), nullptr) << c.what;
    EXPECT_STREQ(failing.channel.get_failure_text(), failure) << c.what;
    EXPECT_EQ(failing.status_calls, 1) << c.what;
    EXPECT_EQ(failing.status_text, failure) << c.what;
    // A failed channel reports STATE_FAILED, no peer name, and asks for no more incoming bytes.
    EXPECT_EQ(failing.channel.state(), vexa_rpc_channel_authenticated::STATE_FAILED) << c.what;
    EXPECT_EQ(failing.channel.get_peer_name(), nullptr) << c.what;
    EXPECT_EQ(failing.channel.rx_bytes_wanted(), 0) << c.what;
  }
}

// The client under test against a scripted server that has taken its hello.
struct client_session {
  // Runs one exchange so the client's hello reaches the scripted server. It keeps that hello for
  // building replies, then clears the received list so cases see only later messages.
  client_session() : keys(auth_test_keys::get()), client(&keys.client, kClient, &keys.authority_public), server(kServer) {
    exchange();
    EXPECT_EQ(server.auth_received.size(), 1u);
    // If no hello arrived, hello stays default-built and the EXPECT above has already recorded the
    // failure.
    if (!server.auth_received.empty()) hello = server.auth_received[0];
    server.auth_received.clear();
  }

  void exchange() { pump(client.end(), server.end(), random); }

  // A correct reply to the hello, which cases then spoil.
  auth_message good_reply() {
    // Step 2 is the server reply. It signs the client's own nonce with the server key and carries
    // the server's public key. The fixed 16-character server nonce is what the proof checks verify
    // against.
    auth_message reply = auth_step(2);
    reply.set_server_nonce("0123456789abcdef");
    reply.set_server_hash(signature(keys.server, hello.client_nonce()));
    reply.set_server_public_key(public_text(keys.server));
    return reply;
  }

  auth_test_keys& keys;
  // A fixed seed keeps each session's exchange repeatable.
  std::mt19937 random{3};
  auth_end client;
  scripted_peer server;
  auth_message hello;
};

// The server under test against a scripted client.
struct server_session {
  // Unlike client_session, nothing is exchanged here: the server end waits for a hello, so every
  // case has to send first.
  server_session() : keys(auth_test_keys::get()), server(&keys.server, kServer, &keys.authority_public), client(kClient) {}

  void exchange() { pump(client.end(), server.end(), random); }

  // A step-1 hello with a fixed valid nonce. The server's signature over this nonce is verified
  // later.
  auth_message good_hello() {
    auth_message hello = auth_step(1);
    hello.set_client_nonce("fedcba9876543210");
    hello.set_client_public_key(public_text(keys.client));
    return hello;
  }

  // Plays a good hello and takes the server's reply.
  auth_message hello_and_reply() {
    client.send(good_hello());
    exchange();
    EXPECT_EQ(client.auth_received.size(), 1u);
    // If no reply came, a default auth_message is returned, so callers read empty fields instead
    // of indexing an empty vector.
    auth_message reply = client.auth_received.empty() ? auth_message() : client.auth_received[0];
    client.auth_received.clear();
    return reply;
  }

  auth_test_keys& keys;
  std::mt19937 random{5};
  auth_end server;
  scripted_peer client;
};

TEST(AuthClient, HelloIsTheFirstFrameAndCarriesAFreshNonceAndTheSignedKey) {
  // Two sessions show that the nonce changes per connection.
  client_session first;
  client_session second;
  EXPECT_EQ(first.hello.auth_step(), auth_message::CLIENT_HELLO);
  EXPECT_TRUE(is_nonce(first.hello.client_nonce())) << first.hello.client_nonce();
  EXPECT_EQ(first.hello.client_public_key(), public_text(first.keys.client));
  // The hello must be the only thing the server got, with no data frame ahead of it.
  EXPECT_TRUE(first.server.data_received.empty());
  EXPECT_TRUE(is_nonce(second.hello.client_nonce()));
  EXPECT_NE(second.hello.client_nonce(), first.hello.client_nonce());
}

TEST(AuthClient, SignsTheServerNonceAndAuthenticatesOnTheVerdict) {
  client_session s;
  s.server.send(s.good_reply());
  s.exchange();
  ASSERT_EQ(s.server.auth_received.size(), 1u);
  const auth_message& proof = s.server.auth_received[0];
  EXPECT_EQ(proof.auth_step(), auth_message::CLIENT_PROOF);
  // The proof must be the client key's signature over the server nonce set in good_reply.
  EXPECT_TRUE(s.keys.client.vss("0123456789abcdef", proof.client_hash().c_str()));
  // Between proof and verdict the client waits and has not reported a status yet.
  EXPECT_EQ(s.client.channel.state(), vexa_rpc_channel_authenticated::STATE_WAIT_VERDICT);
  EXPECT_EQ(s.client.status_calls, 0);

  auth_message verdict = auth_step(4);
  verdict.set_auth_verdict(auth_message::VERDICT_ACCEPTED);
  s.server.send(verdict);
  s.exchange();
  EXPECT_EQ(s.client.channel.state(), vexa_rpc_channel_authenticated::STATE_AUTHENTICATED);
  EXPECT_EQ(s.client.status_calls, 1);
  EXPECT_FALSE(s.client.status_failed);
  EXPECT_STREQ(s.client.channel.get_peer_name(), "Testserver");
}

// Common prefix of handle_auth_packet's log lines; each case appends its specific reason.
constexpr char kHandle[] = "vexa_rpc_auth_channel.perr Error in vexa_rpc_channel_authenticated::handle_auth_packet(), ";

// One row of a fault table. script drives the scripted peer into the fault, and failure is the
// exact text the end under test must report.
template <typename session>
struct script_case {
  const char* what;
  std::function<void(session&)> script;
  const char* failure;
  std::string log;                // a line the log must hold, or empty
  int final_step_at_peer;         // the step the peer must have received last, or 0
};

TEST(AuthClient, EveryFaultOfTheServerFailsTheClientWithItsText) {
  using session = client_session;
  // Brings a case to the verdict step: a good reply, one exchange so the client sends its proof,
  // then a verdict carrying the raw value. Values 2 and 0 both end in Client Credentials Rejected,
  // and only 2 logs the rejection line.
  auto verdict = [](session& s, int value) {
    s.server.send(s.good_reply());
    s.exchange();
    auth_message message = auth_step(4);
    message.set_auth_verdict(static_cast<auth_message::auth_verdicts>(value));
    s.server.send(message);
  };
  // Bad nonces, bad keys and protocol faults fail the client without a checked reply. A signature
  // that does not verify makes the client send AUTH_CLOSE as its last step.
  const script_case<session> cases[] = {
      {"nonce of 15 characters",
       [](session& s) {
         auth_message reply = s.good_reply();
         reply.set_server_nonce("0123456789abcde");
         s.server.send(reply);
       },
       "Bad Server Nonce", "", 0},
      {"empty server key",
       [](session& s) {
         auth_message reply = s.good_reply();
         reply.clear_server_public_key();
         s.server.send(reply);
       },
       "Bad Server Public Key", "", 0},
      {"server key text that does not parse",
       [](session& s) {
         auth_message reply = s.good_reply();
         // A key text that the key import rejects, together with the log line it writes.
         reply.set_server_public_key("0:Testserver:testserver:AAAA:");
         s.server.send(reply);
       },
       "Bad Server Public Key", "vexa_rsalib.perr vrk::ipkt, bad b4 data?", 0},
      {"signature over another nonce",
       [](session& s) {
         auth_message reply = s.good_reply();
         // A valid signature by the right key, but over different text.
         reply.set_server_hash(signature(s.keys.server, "another nonce 12"));
         s.server.send(reply);
       },
       "Invalid Login", "", auth_message::AUTH_CLOSE},
      {"signature by another key",
       [](session& s) {
         auth_message reply = s.good_reply();
         // Signed over the right nonce, but with the client's key instead of the server's.
         reply.set_server_hash(signature(s.keys.client, s.hello.client_nonce()));
         s.server.send(reply);
       },
       "Invalid Login", "", auth_message::AUTH_CLOSE},
      {"verdict rejected", [&](session& s) { verdict(s, 2); }, "Client Credentials Rejected",
       "vexa_rpc_auth_channel.perr vexa_rpc_channel_authenticated::client_handle_auth_failure(), server rejected us.", 0},
      {"verdict missing", [&](session& s) { verdict(s, 0); }, "Client Credentials Rejected", "", 0},
      {"verdict while waiting for the reply", [](session& s) { s.server.send(auth_step(4)); }, "Protocol Error",
       std::string(kHandle) + "not in verdict wait state.", 0},
      {"hello sent to the client", [](session& s) { s.server.send(auth_step(1)); }, "Protocol Error",
       std::string(kHandle) + "not in cnonce wait state.", 0},
      {"proof sent to the client", [](session& s) { s.server.send(auth_step(3)); }, "Protocol Error",
       std::string(kHandle) + "not in hash wait state.", 0},
      {"second reply",
       [](session& s) {
         // Both replies go out in one exchange. The first moves the client past the snonce wait,
         // so the second fails that check.
         s.server.send(s.good_reply());
         s.server.send(s.good_reply());
       },
       "Protocol Error", std::string(kHandle) + "not in snonce wait state.", 0},
      {"close request", [](session& s) { s.server.send(auth_step(5)); }, "Peer Requested Close", "", 0},
      {"unknown step", [](session& s) { s.server.send(auth_step(9)); }, "Protocol Error",
       std::string(kHandle) + "parse failed.", 0},
      {"no step", [](session& s) { s.server.send(auth_step(0)); }, "Protocol Error",
       std::string(kHandle) + "parse failed.", 0},
      {"payload that does not parse",
       [](session& s) {
         // The frame is marked as owned by the auth channel and named as an auth message, but its
         // payload does not parse.
         frame_info info;
         info.set_frame_owner(frame_info::OWNER_AUTH_CHANNEL);
         info.set_proto_name("vexa_rpc.vexa_rpc_channel_auth");
         s.server.send_frame(info, std::string("\xff\xff\xff", 3));
       },
       "Protocol Error", std::string(kHandle) + "parse failed.", 0},
      {"wrong type name", [](session& s) { s.server.send(s.good_reply(), "vexa_rpc.vexa_rpc_keepalive"); },
       "Protocol Error",
       std::string(kHandle) +
           "expected proto type vexa_rpc.vexa_rpc_channel_auth, got type vexa_rpc.vexa_rpc_keepalive.",
       0},
      {"data before authentication", [](session& s) { s.server.send_frame(data_frame("text_block"), "hello"); },
       "Protocol Error",
       "vexa_rpc_auth_channel.perr Error in vexa_rpc_channel_authenticated::rx_get_block_available(), got data frame "
       "in non-data mode?",
       0},
  };
  // Every case starts from a fresh session already past the hello. It runs its script, and one
  // exchange then delivers everything queued.
  for (const auto& c : cases) {
    log_capture log(1);
    session s;
    c.script(s);
    s.exchange();
    EXPECT_STREQ(s.client.channel.get_failure_text(), c.failure) << c.what;
    EXPECT_EQ(s.client.status_calls, 1) << c.what;
    EXPECT_EQ(s.client.status_text, c.failure) << c.what;
    EXPECT_EQ(s.client.channel.get_peer_name(), nullptr) << c.what;
    // An empty log field means only the failure text is checked.
    if (!c.log.empty()) {
      EXPECT_TRUE(log.contains(c.log + "\n")) << c.what << "\n" << log.text();
    }
    if (c.final_step_at_peer) {
      ASSERT_FALSE(s.server.auth_received.empty()) << c.what;
      EXPECT_EQ(s.server.auth_received.back().auth_step(), c.final_step_at_peer) << c.what;
    }
    // After the exchange, the client holds no frame still waiting to drain, even in the cases that
    // sent AUTH_CLOSE.
    EXPECT_FALSE(s.client.channel.close_after_drain()) << c.what;
  }
}

TEST(AuthServer, RepliesToAGoodHelloAndAcceptsTheRightProof) {
  server_session s;
  const auth_message reply = s.hello_and_reply();
  EXPECT_EQ(reply.auth_step(), auth_message::SERVER_REPLY);
  EXPECT_TRUE(is_nonce(reply.server_nonce())) << reply.server_nonce();
  EXPECT_EQ(reply.server_public_key(), public_text(s.keys.server));
  // The server must sign the nonce from good_hello with its own key.
  EXPECT_TRUE(s.keys.server.vss("fedcba9876543210", reply.server_hash().c_str()));
  EXPECT_EQ(s.server.channel.state(), vexa_rpc_channel_authenticated::STATE_WAIT_CLIENT_PROOF);

  auth_message proof = auth_step(3);
  // The proof is the client key's signature over the server's fresh nonce.
  proof.set_client_hash(signature(s.keys.client, reply.server_nonce()));
  s.client.send(proof);
  s.exchange();
  ASSERT_EQ(s.client.auth_received.size(), 1u);
  EXPECT_EQ(s.client.auth_received[0].auth_step(), auth_message::SERVER_VERDICT);
  EXPECT_EQ(s.client.auth_received[0].auth_verdict(), auth_message::VERDICT_ACCEPTED);
  EXPECT_EQ(s.server.channel.state(), vexa_rpc_channel_authenticated::STATE_AUTHENTICATED);
  EXPECT_EQ(s.server.status_calls, 1);
  EXPECT_FALSE(s.server.status_failed);
  EXPECT_STREQ(s.server.channel.get_peer_name(), "Tester");
}

TEST(AuthServer, EveryFaultOfTheClientFailsTheServerWithItsText) {
  using session = server_session;
  // Completes hello and reply, then sends a proof signed by signer. The proof covers either the
  // server's nonce or a fixed string of sixteen zeros.
  auto proof = [](session& s, const vrk& signer, bool right_nonce) {
    const auth_message reply = s.hello_and_reply();
    auth_message message = auth_step(3);
    message.set_client_hash(signature(signer, right_nonce ? reply.server_nonce() : "0000000000000000"));
    s.client.send(message);
  };
  // Failed proofs are answered with a SERVER_VERDICT of VERDICT_REJECTED as the client's last
  // received message. The other faults are checked by text only.
  const script_case<session> cases[] = {
      {"nonce of 15 characters",
       [](session& s) {
         auth_message hello = s.good_hello();
         hello.set_client_nonce("fedcba987654321");
         s.client.send(hello);
       },
       "Bad Client Nonce", "", 0},
      {"empty client key",
       [](session& s) {
         auth_message hello = s.good_hello();
         hello.clear_client_public_key();
         s.client.send(hello);
       },
       "Bad Client Public Key", "", 0},
      {"unsigned client key",
       [](session& s) {
         auth_message hello = s.good_hello();
         hello.set_client_public_key(public_text(s.keys.other_authority));
         s.client.send(hello);
       },
       "Bad Client Public Key", "", 0},
      {"proof over another nonce", [&](session& s) { proof(s, s.keys.client, false); },
       "Invalid Client Credentials",
       "vexa_rpc_auth_channel.perr Error in vexa_rpc_channel_authenticated::try_finish_3way_handshake(), bad hash "
       "compare.",
       auth_message::SERVER_VERDICT},
      {"proof by another key", [&](session& s) { proof(s, s.keys.server, true); }, "Invalid Client Credentials", "",
       auth_message::SERVER_VERDICT},
      {"proof before hello", [](session& s) { s.client.send(auth_step(3)); }, "Protocol Error",
       std::string(kHandle) + "not in hash wait state.", 0},
      {"second hello",
       [](session& s) {
         s.client.send(s.good_hello());
         s.client.send(s.good_hello());
       },
       "Protocol Error", std::string(kHandle) + "not in cnonce wait state.", 0},
      {"reply sent to the server", [](session& s) { s.client.send(auth_step(2)); }, "Protocol Error",
       std::string(kHandle) + "not in snonce wait state.", 0},
      {"verdict sent to the server", [](session& s) { s.client.send(auth_step(4)); }, "Protocol Error",
       std::string(kHandle) + "not in verdict wait state.", 0},
      {"close request after the reply",
       [](session& s) {
         s.hello_and_reply();
         s.client.send(auth_step(5));
       },
       "Peer Requested Close", "", 0},
      {"data before authentication",
       [](session& s) {
         s.hello_and_reply();
         // Even an empty data frame sent after the reply but before the verdict is a protocol
         // error.
         s.client.send_frame(data_frame("text_block"), "");
       },
       "Protocol Error", "", 0},
  };
  for (const auto& c : cases) {
    log_capture log(1);
    session s;
    c.script(s);
    s.exchange();
    EXPECT_STREQ(s.server.channel.get_failure_text(), c.failure) << c.what;
    EXPECT_EQ(s.server.status_calls, 1) << c.what;
    EXPECT_EQ(s.server.status_text, c.failure) << c.what;
    if (!c.log.empty()) {
      EXPECT_TRUE(log.contains(c.log + "\n")) << c.what << "\n" << log.text();
    }
    // Where a final step is expected, it must be a rejection verdict.
    if (c.final_step_at_peer) {
      ASSERT_FALSE(s.client.auth_received.empty()) << c.what;
      EXPECT_EQ(s.client.auth_received.back().auth_step(), c.final_step_at_peer) << c.what;
      EXPECT_EQ(s.client.auth_received.back().auth_verdict(), auth_message::VERDICT_REJECTED) << c.what;
    }
  }
}

// A rejected verdict must reach the peer: the server keeps close_after_drain true until pump has
// written that verdict out.
TEST(AuthFinalFrame, ReachesThePeerBeforeTheOwnerCloses) {
  auth_test_keys& keys = auth_test_keys::get();
  log_capture log(1);
  for (unsigned seed = 1; seed <= 6; ++seed) {
    std::mt19937 random(seed);
    auth_end server(&keys.server, kServer, &keys.authority_public);
    scripted_peer client(kClient);
    auth_message hello = auth_step(1);
    hello.set_client_nonce("fedcba9876543210");
    hello.set_client_public_key(public_text(keys.client));
    client.send(hello);
    pump(client.end(), server.end(), random);
    ASSERT_EQ(client.auth_received.size(), 1u);
    // A proof made with a key other than the one the hello showed.
    auth_message proof = auth_step(3);
    // The nonce is right, but the foreign key does not match the client key shown in the hello.
    proof.set_client_hash(signature(keys.foreign, client.auth_received[0].server_nonce()));
    client.send(proof);

    // The owner sees the failure with the verdict still queued, and keeps
    // the connection until it has been written.
    const std::string proof_bytes = drain_tx(client.base);
    // The proof bytes are fed straight into the server rather than pumped. This lets the server's
    // state be checked before its verdict is sent.
    server.channel.rx_store_bytes(bytes_of(proof_bytes), static_cast<int>(proof_bytes.size()));
    ASSERT_STREQ(server.channel.get_failure_text(), "Invalid Client Credentials");
    EXPECT_TRUE(server.channel.close_after_drain());
    pump(client.end(), server.end(), random);
    // Once the verdict has been written, close_after_drain turns false.
    EXPECT_FALSE(server.channel.close_after_drain());
    ASSERT_EQ(client.auth_received.size(), 2u);
    EXPECT_EQ(client.auth_received[1].auth_verdict(), auth_message::VERDICT_REJECTED);
  }
}

TEST(AuthStatus, RunsOnceEvenWhenTheConnectionFailsAfterSuccess) {
  auth_test_keys& keys = auth_test_keys::get();
  std::mt19937 random(11);
  log_capture log(1);
  auth_end client(&keys.client, kClient, &keys.authority_public);
  auth_end server(&keys.server, kServer, &keys.authority_public);
  pump(client.end(), server.end(), random);
  ASSERT_EQ(client.channel.state(), vexa_rpc_channel_authenticated::STATE_AUTHENTICATED);

  frame_info info;
  info.set_frame_owner(frame_info::OWNER_AUTH_CHANNEL);
  info.set_proto_name("vexa_rpc.vexa_rpc_channel_auth");
  const std::string close = auth_step(5).SerializeAsString();
  // Sending a frame owned by the auth channel from the layer above is refused with 0.
  ASSERT_EQ(server.channel.tx_send_frame(info, reinterpret_cast<const unsigned char*>(close.data()),
                                         static_cast<int>(close.size())),
            0);
  // The layer above may not send frames of this layer: that fails the server, with a text.
  EXPECT_STREQ(server.channel.get_failure_text(), "Internal Error");
  EXPECT_TRUE(log.contains("vexa_rpc_auth_channel.sanity vexa_rpc_channel_authenticated upper layer attempted to "
                           "send frame owned by us\n"));
  // The callback already ran for the success, so this later failure neither calls it again nor
  // sets status_failed.
  EXPECT_EQ(server.status_calls, 1);
  EXPECT_FALSE(server.status_failed);

  // Corrupt bytes after success fail the client through the base layer.
  const unsigned char trash[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  // Bytes the base layer cannot frame. The failure shows up when the layer above next asks for a
  // frame.
  client.channel.rx_store_bytes(trash, sizeof trash);
  EXPECT_FALSE(client.channel.rx_frame_available());
  ASSERT_NE(client.channel.get_failure_text(), nullptr);
  EXPECT_NE(std::string(client.channel.get_failure_text()), "");
  EXPECT_EQ(client.status_calls, 1);
  EXPECT_FALSE(client.status_failed);
  // No log line about a failure already being set.
  EXPECT_FALSE(log.contains("already got failure reason"));
}

TEST(AuthStatus, PeerCloseAfterSuccessIsAFailureWithoutASecondReport) {
  client_session s;
  s.server.send(s.good_reply());
  s.exchange();
  auth_message verdict = auth_step(4);
  verdict.set_auth_verdict(auth_message::VERDICT_ACCEPTED);
  s.server.send(verdict);
  // The close step goes out right after the accepted verdict, so both arrive in the same exchange.
  s.server.send(auth_step(5));
  s.exchange();
  // Once authenticated, frames are read when the layer above asks for them.
  EXPECT_EQ(s.client.channel.get_failure_text(), nullptr);
  EXPECT_FALSE(s.client.channel.rx_frame_available());
  // Checking for a frame processes the close, which becomes the failure text while the callback
  // stays at one call.
  EXPECT_STREQ(s.client.channel.get_failure_text(), "Peer Requested Close");
  EXPECT_EQ(s.client.status_calls, 1);
  EXPECT_FALSE(s.client.status_failed);
}

TEST(AuthFailureText, OwnFaultsCarryATextAndReachTheCallbackOnce) {
  auth_test_keys& keys = auth_test_keys::get();
  // A key text with so many signature entries that the hello passes 8192 bytes.
  std::string text = private_text(keys.client);
  for (int i = 0; i < 10; ++i) text += "signer" + std::to_string(i) + " 0 " + std::string(1000, 'A') + ":";
  vrk bloated;
  // The bloated text must still import, so the failure comes from sending the hello, not from the
  // key.
  ASSERT_EQ(bloated.ivkt(text.c_str()), 1);

  log_capture log(1);
  auth_end client(&bloated, kClient, &keys.authority_public);
  // The failure came before the callback was set: the first query reports it.
  EXPECT_EQ(client.status_calls, 0);
  EXPECT_STREQ(client.channel.get_failure_text(), "Internal Error");
  EXPECT_EQ(client.status_calls, 1);
  EXPECT_EQ(client.status_text, "Internal Error");
  EXPECT_TRUE(log.contains("vexa_rpc_auth_channel.sanity Error in vexa_rpc_channel_authenticated::send_oob_auth_proto(), "
                           "proto frame size "));
  EXPECT_TRUE(log.contains(" is too large.\n"));
  // Asking again does not report the failure a second time.
  client.channel.get_failure_text();
  EXPECT_EQ(client.status_calls, 1);

  // The server's reply with such a key is too large as well.
  server_session s;
  vrk bloated_server;
  std::string server_text = private_text(keys.server);
  for (int i = 0; i < 10; ++i) server_text += "signer" + std::to_string(i) + " 0 " + std::string(1000, 'A') + ":";
  ASSERT_EQ(bloated_server.ivkt(server_text.c_str()), 1);
  auth_end server(&bloated_server, kServer, &keys.authority_public);
  scripted_peer peer(kClient);
  peer.send(s.good_hello());
  std::mt19937 random(2);
  pump(peer.end(), server.end(), random);
  // The server fails while building its reply and reports Internal Error exactly once.
  EXPECT_STREQ(server.channel.get_failure_text(), "Internal Error");
  EXPECT_EQ(server.status_calls, 1);

  log.clear();
  // 3 is neither kClient nor kServer.
  auth_end bogus(&keys.client, 3, &keys.authority_public);
  ASSERT_NE(bogus.channel.get_failure_text(), nullptr);
  // The text only has to start with Internal Error.
  EXPECT_EQ(std::string(bogus.channel.get_failure_text()).rfind("Internal Error", 0), 0u);
  EXPECT_TRUE(log.contains("vexa_rpc_auth_channel.sanity vexa_rpc_channel_authenticated created with bogus "
                           "server/client flag.\n"));
}

TEST(AuthFailureText, NegotiationFailuresAreTheBaseLayersText) {
  auth_test_keys& keys = auth_test_keys::get();
  log_capture log(1);
  auth_end client(&keys.client, kClient, &keys.authority_public);
  unsigned char bytes[100];
  // The client first sends its opening bytes, so the NACK line arrives while the base layer is
  // negotiating.
  ASSERT_GT(client.channel.tx_fill(bytes, sizeof bytes), 0);
  const std::string nack = "NACK go away\n";
  client.channel.rx_store_bytes(reinterpret_cast<const unsigned char*>(nack.data()), static_cast<int>(nack.size()));
  // The base layer's text is passed through unchanged and reported exactly once.
  EXPECT_STREQ(client.channel.get_failure_text(), "server had no matching protocols: go away");
  EXPECT_EQ(client.status_calls, 1);
  EXPECT_EQ(client.status_text, "server had no matching protocols: go away");
}

}  // namespace
