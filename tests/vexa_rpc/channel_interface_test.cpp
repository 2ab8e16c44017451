/*
 * Tests the RPC interface that sits above framing. Packets are routed to handlers by service name;
 * transactions go out with rising ids and come back as answers or failure codes. Per-second ticks
 * time transactions out and send keepalive pings, and fail_all_pending or destruction shuts an
 * interface down. Two interfaces are joined by moving each queued outgoing frame straight into the
 * other's rx_store_block, so no bytes or sockets are involved. The fixture's moved_clock lets
 * tests set how much time a ping answer takes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/log_capture.h"
#include "tests/support/moved_clock.h"
#include "vexa_rpc/vexa_rpc_channel_interface.h"
#include "vexa_rpc/vexa_rpc_channel_packet_handler.h"
#include "vexa_rpc/vexa_rpc_channel_transaction_handler.h"

namespace {

using frame_info = vexa_rpc_channel_interface::frame_info;
using keepalive = vexa_server_rpc::keepalive_info;

struct wire_frame {
  std::unique_ptr<frame_info> info;
  std::unique_ptr<unsigned char[]> payload;
  int size = 0;
};

std::vector<wire_frame> outgoing(vexa_rpc_channel_interface& iface) {
  std::vector<wire_frame> frames;
  // f is moved into the vector on each pass and refilled by the next next_outgoing_frame call.
  wire_frame f;
  while (iface.next_outgoing_frame(&f.info, &f.payload, &f.size)) frames.push_back(std::move(f));
  return frames;
}

// Moves every queued frame of from into to; the number moved.
int pump(vexa_rpc_channel_interface& from, vexa_rpc_channel_interface& to) {
  // Every frame is taken from from before any is delivered, so answers that to queues stay in to
  // until they are pumped back.
  std::vector<wire_frame> frames = outgoing(from);
  for (const auto& f : frames) to.rx_store_block(*f.info, f.payload.get(), f.size);
  return static_cast<int>(frames.size());
}

// Records every packet it is handed.
class recording_packet_handler : public vexa_rpc_channel_packet_handler<keepalive> {
 public:
  recording_packet_handler(const char* name, std::vector<int>* seen)
      : vexa_rpc_channel_packet_handler(name), seen_(seen) {}
  void do_packet_handler(vexa_rpc_channel_interface*, const frame_info&, const keepalive& message) override {
    // Only the value is kept, which is enough to tell which packet reached which handler.
    seen_->push_back(message.latency_ms());
  }

 private:
  std::vector<int>* seen_;
};

// Answers with the request's value doubled, or fails with a code when the
// value is negative.
class doubling_service : public vexa_rpc_channel_transaction_handler<keepalive, keepalive> {
 public:
  explicit doubling_service(const char* name) : vexa_rpc_channel_transaction_handler(name) {}
  void do_transaction_handler(vexa_rpc_channel_interface*, const frame_info&, const keepalive& request,
                              keepalive* response, int* failure_code, vexa_string_buffer_base& failure_text) override {
    // A negative request fails with code 77, for example -3 gives "negative -3"; otherwise 21
    // comes back as 42.
    if (request.latency_ms() < 0) {
      *failure_code = 77;
      failure_text.append("negative ").append_int(request.latency_ms());
      return;
    }
    response->set_latency_ms(2 * request.latency_ms());
  }
};

struct outcome {
  int completions = 0;
  // The -1 values mark fields that no completion has set yet.
  int code = -1;
  std::string text;
  int value = -1;
};

using test_transaction = vexa_rpc_channel_transaction_cb_1arg<keepalive, keepalive, outcome*>;

void record(test_transaction* t, outcome* o) {
  // Counting calls lets tests check that a transaction completes once and only once.
  ++o->completions;
  o->code = t->failure_code();
  o->text = t->failure_text();
  o->value = t->response.latency_ms();
}

std::unique_ptr<test_transaction> make_transaction(const char* service, int value, outcome* o) {
  // The transaction calls record with o when it completes.
  auto t = std::make_unique<test_transaction>(service, &record, o);
  t->request.set_latency_ms(value);
  return t;
}

std::string serialized(int value) {
  keepalive k;
  k.set_latency_ms(value);
  return k.SerializeAsString();
}

const unsigned char* bytes_of(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// type is the raw message-type number; as these tests use it, 1 is a packet, 2 a transaction
// request, 3 a response, and 9 a value the interface rejects as bogus.
frame_info info_for(int type, const char* service, const char* proto = "vexa_server_rpc.keepalive_info") {
  frame_info info;
  info.set_message_type(static_cast<frame_info::message_types>(type));
  info.set_rpc_service_name(service);
  info.set_proto_name(proto);
  return info;
}

TEST(ChannelInterface, PacketFrameNamesTypeServiceAndKind) {
  vexa_rpc_channel_interface iface;
  keepalive k;
  k.set_latency_ms(12);
  ASSERT_EQ(iface.tx_send_packet("test/packet", k), 1);
  std::vector<wire_frame> frames = outgoing(iface);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].info->proto_name(), "vexa_server_rpc.keepalive_info");
  EXPECT_EQ(frames[0].info->rpc_service_name(), "test/packet");
  EXPECT_EQ(frames[0].info->message_type(), frame_info::PACKET);
  // Packets carry transaction id 0.
  EXPECT_EQ(frames[0].info->transaction_id(), 0u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(frames[0].payload.get()), static_cast<size_t>(frames[0].size)),
            serialized(12));
}

struct packet_case {
  const char* name;
  frame_info info;
  std::string payload;
  std::vector<int> seen;
  const char* log;  // a line that must have been logged, or null for none
};

TEST(ChannelInterface, PacketsReachTheirHandlerByServiceName) {
  const std::string junk("\x08", 1);  // a varint that never ends
  // The cases show that service names match regardless of case and only by their first word, that
  // an empty payload parses to the default 0, and that the proto name must match, also regardless
  // of case.
  const packet_case cases[] = {
      {"exact name", info_for(1, "test/packet"), serialized(5), {5}, nullptr},
      {"name in capitals with more words", info_for(1, "TEST/Packet extra"), serialized(6), {6}, nullptr},
      {"empty payload gives defaults", info_for(1, "test/packet"), "", {0}, nullptr},
      {"other handler", info_for(1, "test/other"), serialized(7), {-7}, nullptr},
      {"unknown service", info_for(1, "test/none"), serialized(8), {},
       "vexa_rpc_channel_interface.pwarn Warning in vexa_rpc_channel_interface::handle_received_packet(), unknown "
       "packet service name 'test/none'.\n"},
      {"wrong type", info_for(1, "test/packet", "vexa_client_rpc.text_block"), serialized(9), {},
       "vexa_rpc_channel_interface.perr Error in vexa_rpc_channel_packet_handler::try_extract_proto(), expected proto "
       "type 'vexa_server_rpc.keepalive_info', got type 'vexa_client_rpc.text_block'.\n"},
      {"type name in other case", info_for(1, "test/packet", "VEXA_SERVER_RPC.KEEPALIVE_INFO"), serialized(10), {10},
       nullptr},
      {"unparsable payload", info_for(1, "test/packet"), junk, {},
       "vexa_rpc_channel_interface.perr Error in vexa_rpc_channel_packet_handler::try_extract_proto(), parse failed "
       "for type 'vexa_server_rpc.keepalive_info'.\n"},
      {"bogus message type", info_for(9, "test/packet"), serialized(11), {},
       "vexa_rpc_channel_interface.perr Error in vexa_rpc_channel_interface::rx_store_block(), got bogus message "
       "type?\n"},
  };
  for (const auto& c : cases) {
    log_capture log(2);
    std::vector<int> seen;
    std::vector<int> other;
    vexa_rpc_channel_interface iface;
    ASSERT_EQ(iface.register_packet_handler(std::make_unique<recording_packet_handler>("test/packet", &seen)), 1);
    ASSERT_EQ(iface.register_packet_handler(std::make_unique<recording_packet_handler>("test/other", &other)), 1);
    // An empty payload is passed as null with size 0.
    iface.rx_store_block(c.info, c.payload.empty() ? nullptr : bytes_of(c.payload), static_cast<int>(c.payload.size()));
    // Values given to the other handler are added negated, so one list shows which handler got
    // what; the "other handler" case expects -7.
    for (int v : other) seen.push_back(-v);
    EXPECT_EQ(seen, c.seen) << c.name;
    if (c.log) {
      EXPECT_EQ(log.text(), c.log) << c.name;
    } else {
      EXPECT_EQ(log.text(), "") << c.name;
    }
    EXPECT_TRUE(outgoing(iface).empty()) << c.name;  // packets are never answered
  }
}

// One interface, many packets: the lookup remembers the handler it found
// last, which must never hand a packet to the wrong handler, miss a case
// difference, or hide a handler registered later.
TEST(ChannelInterface, PacketStreamKeepsReachingTheRightHandler) {
  log_capture log(1);
  std::vector<int> first;
  std::vector<int> second;
  std::vector<int> late;
  vexa_rpc_channel_interface iface;
  ASSERT_EQ(iface.register_packet_handler(std::make_unique<recording_packet_handler>("test/first", &first)), 1);
  ASSERT_EQ(iface.register_packet_handler(std::make_unique<recording_packet_handler>("test/second", &second)), 1);
  auto send = [&](const char* service, int value) {
    const std::string payload = serialized(value);
    iface.rx_store_block(info_for(1, service), bytes_of(payload), static_cast<int>(payload.size()));
  };
  // "TEST/FIRST" and "test/first more" must reach the same handler as "test/first".
  send("test/first", 1);
  send("TEST/FIRST", 2);
  send("test/first more", 3);
  send("test/second", 4);
  // Going back to the first handler after the second catches a remembered lookup that still points
  // at the second.
  send("test/first", 5);
  send("test/late", 6);  // nobody yet
  ASSERT_EQ(iface.register_packet_handler(std::make_unique<recording_packet_handler>("test/late", &late)), 1);
  ASSERT_EQ(iface.register_packet_handler(std::make_unique<recording_packet_handler>("Test/First", &late)), 0)
      << "a name already taken stays with its first handler";
  // Now registered, test/late is found, although the lookup missed it before.
  send("test/late", 7);
  send("test/first", 8);
  send("test/late", 9);
  EXPECT_EQ(first, (std::vector<int>{1, 2, 3, 5, 8}));
  EXPECT_EQ(second, (std::vector<int>{4}));
  EXPECT_EQ(late, (std::vector<int>{7, 9}));
  EXPECT_EQ(log.text(),
            "vexa_rpc_channel_interface.pwarn Warning in vexa_rpc_channel_interface::handle_received_packet(), unknown "
            "packet service name 'test/late'.\n"
            "vexa_rpc_channel_interface.sanity Error in vexa_rpc_channel_interface::register_packet_handler(), "
            "duplicate service name 'Test/First'.\n");
}

TEST(ChannelInterface, RegistrationRefusesEmptyAndDuplicateNames) {
  log_capture log(1);
  std::vector<int> seen;
  vexa_rpc_channel_interface iface;
  // An empty name is refused and logged as "null service name?", just like a null one.
  EXPECT_EQ(iface.register_packet_handler(std::make_unique<recording_packet_handler>("", &seen)), 0);
  EXPECT_EQ(iface.register_packet_handler(std::make_unique<recording_packet_handler>("a/b", &seen)), 1);
  EXPECT_EQ(iface.register_packet_handler(std::make_unique<recording_packet_handler>("A/B", &seen)), 0);
  // Packet and transaction names are kept apart, so a/b can still be a transaction service.
  EXPECT_EQ(iface.register_transaction_handler(std::make_unique<doubling_service>("a/b")), 1);
  EXPECT_EQ(iface.register_transaction_handler(std::make_unique<doubling_service>(nullptr)), 0);
  // The ping service is there from the start.
  EXPECT_EQ(iface.register_transaction_handler(std::make_unique<doubling_service>("rpc/ping")), 0);
  EXPECT_EQ(log.text(),
            "vexa_rpc_channel_interface.sanity Error in vexa_rpc_channel_interface::register_packet_handler(), null "
            "service name?\n"
            "vexa_rpc_channel_interface.sanity Error in vexa_rpc_channel_interface::register_packet_handler(), "
            "duplicate service name 'A/B'.\n"
            "vexa_rpc_channel_interface.sanity Error in vexa_rpc_channel_interface::register_transaction_handler(), "
            "null service name?\n"
            "vexa_rpc_channel_interface.sanity Error in vexa_rpc_channel_interface::register_transaction_handler(), "
            "duplicate service name 'rpc/ping'.\n");
}

// Client and server interfaces with a doubling service registered on the server as test/double.
class TransactionPair : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(server.register_transaction_handler(std::make_unique<doubling_service>("test/double")), 1);
  }
  // Request over, answer back.
  void round_trip() {
    // The server answers each request as soon as it receives it, so one pump each way completes
    // everything queued.
    pump(client, server);
    pump(server, client);
  }
  moved_clock clock;
  vexa_rpc_channel_interface client;
  vexa_rpc_channel_interface server;
};

TEST_F(TransactionPair, RequestIsAnsweredAndCompletesOnce) {
  outcome o;
  auto t = make_transaction("test/double", 21, &o);
  // The raw pointer is kept so the id can be read after ownership moves to the client.
  test_transaction* raw = t.get();
  ASSERT_EQ(client.tx_own_and_send_transaction(std::move(t)), 1);
  EXPECT_EQ(client.pending_count(), 1);

  std::vector<wire_frame> request = outgoing(client);
  ASSERT_EQ(request.size(), 1u);
  EXPECT_EQ(request[0].info->message_type(), frame_info::TRANSACTION_REQUEST);
  EXPECT_EQ(request[0].info->rpc_service_name(), "test/double");
  EXPECT_EQ(request[0].info->proto_name(), "vexa_server_rpc.keepalive_info");
  // 15000 is the timeout when set_timeout was never called; the timeout test sees such a
  // transaction fail on its fifteenth tick.
  EXPECT_EQ(request[0].info->transaction_timeout(), 15000);
  EXPECT_NE(request[0].info->transaction_id(), 0u);
  EXPECT_EQ(request[0].info->transaction_id(), raw->transaction_id());
  server.rx_store_block(*request[0].info, request[0].payload.get(), request[0].size);

  std::vector<wire_frame> response = outgoing(server);
  ASSERT_EQ(response.size(), 1u);
  EXPECT_EQ(response[0].info->message_type(), frame_info::TRANSACTION_RESPONSE);
  EXPECT_EQ(response[0].info->transaction_id(), request[0].info->transaction_id());
  EXPECT_EQ(response[0].info->proto_name(), "vexa_server_rpc.keepalive_info");
  client.rx_store_block(*response[0].info, response[0].payload.get(), response[0].size);

  EXPECT_EQ(o.completions, 1);
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.value, 42);
  EXPECT_EQ(client.pending_count(), 0);

  // The same answer again finds nothing.
  log_capture log(2);
  client.rx_store_block(*response[0].info, response[0].payload.get(), response[0].size);
  EXPECT_EQ(o.completions, 1);
  EXPECT_EQ(log.text(), "vexa_rpc_channel_interface.pwarn Error in vexa_rpc_channel_interface::handle_transaction_"
                        "response(), pending transaction id " +
                            std::to_string(request[0].info->transaction_id()) + " not found, possibly timed out.\n");
}

TEST_F(TransactionPair, IdsRiseAndAnswersFindTheirOwnTransaction) {
  outcome first;
  outcome second;
  client.tx_own_and_send_transaction(make_transaction("test/double", 1, &first));
  client.tx_own_and_send_transaction(make_transaction("test/double", 2, &second));
  std::vector<wire_frame> requests = outgoing(client);
  ASSERT_EQ(requests.size(), 2u);
  // Ids rise by one with each transaction.
  EXPECT_EQ(requests[1].info->transaction_id(), requests[0].info->transaction_id() + 1);
  // Answered in reverse order.
  server.rx_store_block(*requests[1].info, requests[1].payload.get(), requests[1].size);
  server.rx_store_block(*requests[0].info, requests[0].payload.get(), requests[0].size);
  // Even with the answers reversed, first still gets 1 doubled to 2 and second gets 4.
  pump(server, client);
  EXPECT_EQ(first.value, 2);
  EXPECT_EQ(second.value, 4);
}

TEST_F(TransactionPair, FailureResponsesCarryCodeAndText) {
  log_capture log(2);
  outcome handler_failure;
  outcome unknown;
  outcome capitals;
  client.tx_own_and_send_transaction(make_transaction("test/double", -3, &handler_failure));
  client.tx_own_and_send_transaction(make_transaction("test/nothing", 1, &unknown));
  client.tx_own_and_send_transaction(make_transaction("TEST/DOUBLE", 4, &capitals));
  round_trip();
  EXPECT_EQ(handler_failure.code, 77);
  EXPECT_EQ(handler_failure.text, "negative -3");
  // A service nobody registered is answered with code 50 and fixed text, and the server logs a
  // warning.
  EXPECT_EQ(unknown.code, 50);
  EXPECT_EQ(unknown.text, "Unknown transaction service name");
  EXPECT_EQ(capitals.code, 0);
  EXPECT_EQ(capitals.value, 8);
  EXPECT_EQ(log.text(),
            "vexa_rpc_channel_interface.pwarn Warning in vexa_rpc_channel_interface::handle_received_transaction(), "
            "unknown transaction service name 'test/nothing'.\n");
}

TEST_F(TransactionPair, FailureResponseFrameHasNoPayloadAndCodeZeroBecomesOne) {
  log_capture log(1);
  frame_info request = info_for(2, "x");
  request.set_transaction_id(99);
  // Code 0 means no code was given: it goes out as 1 with a fixed message, and a sanity line is
  // logged.
  server.send_transaction_failure_response(request, 0, nullptr);
  // Empty text stays empty; only a code of 0 gets replaced.
  server.send_transaction_failure_response(request, 12, "");
  std::vector<wire_frame> frames = outgoing(server);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].info->message_type(), frame_info::TRANSACTION_FAILURE_RESPONSE);
  EXPECT_EQ(frames[0].info->transaction_id(), 99u);
  EXPECT_EQ(frames[0].info->failure_code(), 1);
  EXPECT_EQ(frames[0].info->failure_message(), "(caller did not specify an error code)");
  EXPECT_EQ(frames[0].payload, nullptr);
  EXPECT_EQ(frames[0].size, 0);
  EXPECT_EQ(frames[1].info->failure_code(), 12);
  EXPECT_EQ(frames[1].info->failure_message(), "");
  EXPECT_EQ(log.text(),
            "vexa_rpc_channel_interface.sanity Error in vexa_rpc_channel_interface::send_transaction_failure_response(), "
            "no failure code set.\n");
}

TEST_F(TransactionPair, UnparsableOrMistypedResponseFailsWithCodeFour) {
  log_capture log(1);
  const std::string junk("\x08", 1);
  struct bad_answer {
    const char* proto;
    std::string payload;
    const char* log;
  } const answers[] = {
      {"vexa_server_rpc.keepalive_info", junk,
       "vexa_rpc_channel_interface.perr Error in vexa_rpc_channel_transaction_base::try_extract_proto(), parse failed "
       "for type 'vexa_server_rpc.keepalive_info'.\n"},
      {"vexa_client_rpc.text_block", serialized(1),
       "vexa_rpc_channel_interface.perr Error in vexa_rpc_channel_transaction_base::try_extract_proto(), expected "
       "proto type 'vexa_server_rpc.keepalive_info', got type 'vexa_client_rpc.text_block'.\n"},
  };
  for (const auto& a : answers) {
    log.clear();
    outcome o;
    auto t = make_transaction("test/double", 1, &o);
    test_transaction* raw = t.get();
    client.tx_own_and_send_transaction(std::move(t));
    outgoing(client);
    // A hand-made response (type 3) for the pending id, sent without going through the server.
    frame_info answer = info_for(3, "", a.proto);
    answer.set_transaction_id(raw->transaction_id());
    client.rx_store_block(answer, bytes_of(a.payload), static_cast<int>(a.payload.size()));
    EXPECT_EQ(o.completions, 1) << a.proto;
    // A payload that fails to parse and a wrong proto name both complete the transaction with code
    // 4 and the same text.
    EXPECT_EQ(o.code, 4) << a.proto;
    EXPECT_EQ(o.text, "respose proto parse failed") << a.proto;
    EXPECT_EQ(log.text(), a.log);
  }
}

TEST_F(TransactionPair, TooLargeResponseIsAnsweredWithCodeTwo) {
  log_capture log(1);
  frame_info request = info_for(2, "x");
  request.set_transaction_id(5);
  frame_info huge;
  // A frame_info serves as the response message; its 4000000-byte text makes the frame too large
  // for the interface to send.
  huge.set_failure_message(std::string(4000000, 'h'));
  server.send_transaction_response(request, huge);
  std::vector<wire_frame> frames = outgoing(server);
  ASSERT_EQ(frames.size(), 1u);
  // The expected text holds the message's real serialized size, computed here the same way.
  const std::string text = "Error in vexa_rpc_channel_interface::send_transaction_response(), proto frame size " +
                           std::to_string(huge.ByteSizeLong()) + " is too large.";
  EXPECT_EQ(frames[0].info->message_type(), frame_info::TRANSACTION_FAILURE_RESPONSE);
  EXPECT_EQ(frames[0].info->failure_code(), 2);
  EXPECT_EQ(frames[0].info->failure_message(), text);
  // The failure text sent to the peer is also logged at hardfail level.
  EXPECT_EQ(log.text(), "vexa_rpc_channel_interface.hardfail " + text + "\n");
}

TEST_F(TransactionPair, UnansweredTransactionTimesOutOnItsTick) {
  log_capture log(1);
  outcome standard;
  outcome short_one;
  outcome never;
  client.tx_own_and_send_transaction(make_transaction("test/double", 1, &standard));
  auto t = make_transaction("test/double", 1, &short_one);
  t->set_timeout(2500);
  client.tx_own_and_send_transaction(std::move(t));
  t = make_transaction("test/double", 1, &never);
  // A timeout of -1 never expires.
  t->set_timeout(-1);
  client.tx_own_and_send_transaction(std::move(t));
  std::vector<wire_frame> requests = outgoing(client);
  EXPECT_EQ(requests[1].info->transaction_timeout(), 2500);
  EXPECT_EQ(requests[2].info->transaction_timeout(), -1);

  // Counting each tick as a second, 2500 ms has not passed after 2 ticks but has after 3, so
  // short_one completes on tick 3; standard, at 15000 ms, holds through tick 14.
  for (int tick = 1; tick <= 14; ++tick) {
    client.second_tick();
    EXPECT_EQ(short_one.completions, tick >= 3 ? 1 : 0) << tick;
    EXPECT_EQ(standard.completions, 0) << tick;
  }
  EXPECT_EQ(short_one.code, 30);
  EXPECT_EQ(short_one.text, "transaction timeout");
  // The fifteenth tick expires the standard 15000 ms transaction.
  client.second_tick();
  EXPECT_EQ(standard.completions, 1);
  EXPECT_EQ(standard.code, 30);
  // After 1000 more ticks, the -1 transaction has still not completed.
  for (int tick = 0; tick < 1000; ++tick) client.second_tick();
  EXPECT_EQ(never.completions, 0);

  // A late answer finds nothing and runs nothing.
  server.rx_store_block(*requests[0].info, requests[0].payload.get(), requests[0].size);
  pump(server, client);
  EXPECT_EQ(standard.completions, 1);
  // The late answer only produces the "not found" warning.
  EXPECT_TRUE(log.contains("possibly timed out."));
}

// A transaction that counts its own destruction.
class counted_transaction : public test_transaction {
 public:
  // Counts its own destruction, so tests can see that the interface deletes the transactions it
  // owns.
  counted_transaction(outcome* o, int* destroyed) : test_transaction("test/double", &record, o), destroyed_(destroyed) {}
  ~counted_transaction() override { ++*destroyed_; }

 private:
  int* destroyed_;
};

TEST_F(TransactionPair, FailAllPendingFailsEverythingAndDisablesSending) {
  log_capture log(1);
  outcome a;
  outcome b;
  client.tx_own_and_send_transaction(make_transaction("test/double", 1, &a));
  client.tx_own_and_send_transaction(make_transaction("test/double", 2, &b));
  // Every pending transaction completes with the timeout code 30 and its text, and the interface
  // is left disabled.
  client.fail_all_pending();
  EXPECT_EQ(a.completions, 1);
  EXPECT_EQ(a.code, 30);
  EXPECT_EQ(a.text, "transaction timeout");
  EXPECT_EQ(b.completions, 1);
  EXPECT_EQ(client.pending_count(), 0);

  log.clear();
  keepalive k;
  EXPECT_EQ(client.tx_send_packet("test/packet", k), 0);
  int destroyed = 0;
  outcome c;
  // A refused transaction is still destroyed, because ownership was passed in, and its callback
  // never runs.
  EXPECT_EQ(client.tx_own_and_send_transaction(std::make_unique<counted_transaction>(&c, &destroyed)), 0);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(c.completions, 0);
  EXPECT_EQ(log.text(),
            "vexa_rpc_channel_interface.softfail Warning in vexa_rpc_channel_interface::tx_send_packet(), interface is "
            "disabled.\n"
            "vexa_rpc_channel_interface.softfail Warning in vexa_rpc_channel_interface::tx_own_and_send_transaction(), "
            "interface is disabled.\n");
}

// Both the pending transaction and the queued packet are dropped; the transaction is destroyed
// without its callback ever running.
TEST(ChannelInterface, DestructionDiscardsPendingAndQueuedWithoutRunningThem) {
  int destroyed = 0;
  outcome o;
  {
    vexa_rpc_channel_interface iface;
    iface.tx_own_and_send_transaction(std::make_unique<counted_transaction>(&o, &destroyed));
    keepalive k;
    iface.tx_send_packet("x", k);
  }
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(o.completions, 0);
}

struct keepalive_report {
  int calls = 0;
  int failed = -1;
  int last = -1, average = -1, peer_last = -1, peer_average = -1;
};

void on_keepalive(void* user, int failed, int last, int average, int peer_last, int peer_average) {
  auto* r = static_cast<keepalive_report*>(user);
  ++r->calls;
  r->failed = failed;
  r->last = last;
  r->average = average;
  r->peer_last = peer_last;
  r->peer_average = peer_average;
}

// Ticks until the next ping is queued; the number of ticks.
int ticks_until_ping(vexa_rpc_channel_interface& iface, std::vector<wire_frame>* frames) {
  // Gives up after 100 ticks and returns -1; any queued frame counts, so it only works while
  // nothing else is waiting to go out.
  for (int tick = 1; tick <= 100; ++tick) {
    iface.second_tick();
    *frames = outgoing(iface);
    if (!frames->empty()) return tick;
  }
  return -1;
}

// Answers a ping request with the given latency.
void answer_ping(vexa_rpc_channel_interface& iface, const wire_frame& ping, int latency) {
  // The answer is a type-3 response for the ping's id, and its latency field is the value the peer
  // reports.
  frame_info answer = info_for(3, "");
  answer.set_transaction_id(ping.info->transaction_id());
  const std::string payload = serialized(latency);
  iface.rx_store_block(answer, bytes_of(payload), static_cast<int>(payload.size()));
}

TEST_F(TransactionPair, KeepaliveMeasuresLatencyAndAverages) {
  keepalive_report report;
  client.set_keepalive_callback(&on_keepalive, &report);
  std::vector<wire_frame> frames;

  // The first ping goes out on the thirtieth tick.
  EXPECT_EQ(ticks_until_ping(client, &frames), 30);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].info->rpc_service_name(), "rpc/ping");
  EXPECT_EQ(frames[0].info->message_type(), frame_info::TRANSACTION_REQUEST);
  EXPECT_EQ(frames[0].info->proto_name(), "vexa_server_rpc.keepalive_info");
  EXPECT_EQ(frames[0].size, 0);  // latency 0 so far: an empty message
  // The clock moves 100 ms between ping and answer, so the observed latency is 100, while the
  // answer carries the peer's 40.
  clock.advance(100);
  answer_ping(client, frames[0], 40);
  EXPECT_EQ(report.calls, 1);
  EXPECT_EQ(report.failed, 0);
  // First samples are the averages.
  EXPECT_EQ(report.last, 100);
  EXPECT_EQ(report.average, 100);
  EXPECT_EQ(report.peer_last, 40);
  EXPECT_EQ(report.peer_average, 40);

  // Later pings come 27 to 33 ticks apart, not exactly 30.
  const int interval = ticks_until_ping(client, &frames);
  EXPECT_GE(interval, 27);
  EXPECT_LE(interval, 33);
  keepalive request;
  ASSERT_TRUE(request.ParseFromArray(frames[0].payload.get(), frames[0].size));
  EXPECT_EQ(request.latency_ms(), 100);  // our last observed latency travels along
  clock.advance(300);
  answer_ping(client, frames[0], 80);
  EXPECT_EQ(report.last, 300);
  // Each new sample weighs one against three for the old average: (300 + 3*100)/4 = 150 observed,
  // and (80 + 3*40)/4 = 50 for the peer.
  EXPECT_EQ(report.average, (300 + 3 * 100) / 4);
  EXPECT_EQ(report.peer_last, 80);
  EXPECT_EQ(report.peer_average, (80 + 3 * 40) / 4);

  // An answer in no time: the observed values stay, the peer's are taken,
  // and the keepalive still counts as a success.
  log_capture log(2);
  ticks_until_ping(client, &frames);
  // With no clock advance the observed latency is 0 and is rejected as bogus, so last and average
  // stay at 300 and 150; the peer's minimum int is still taken, and its average, (-2147483648 +
  // 150)/4, truncates to -536870874.
  answer_ping(client, frames[0], -2147483647 - 1);
  EXPECT_EQ(report.calls, 3);
  EXPECT_EQ(report.failed, 0);
  EXPECT_EQ(report.last, 300);
  EXPECT_EQ(report.average, 150);
  EXPECT_EQ(report.peer_last, -2147483647 - 1);
  EXPECT_EQ(report.peer_average, static_cast<int>((-2147483648LL + 3LL * 50) / 4));  // no overflow
  EXPECT_EQ(log.text(),
            "vexa_server_rpc_socket.pwarn vexa_rpc_channel_interface::update_my_latency() - bogus rpc keepalive latency "
            "of 0 ms\n");

  // Too slow to be true: above 1000000 ms.
  log.clear();
  ticks_until_ping(client, &frames);
  // 1000001 ms is also rejected, so the observed values stay at 300.
  clock.advance(1000001);
  answer_ping(client, frames[0], 10);
  EXPECT_EQ(report.last, 300);
  EXPECT_TRUE(log.contains("bogus rpc keepalive latency of 1000001 ms"));

  int last = 0, average = 0, peer_last = 0, peer_average = 0;
  // get_latency returns the same values as the last report.
  client.get_latency(&last, &average, &peer_last, &peer_average);
  EXPECT_EQ(last, report.last);
  EXPECT_EQ(peer_average, report.peer_average);
}

TEST_F(TransactionPair, UnansweredKeepaliveReportsFailure) {
  log_capture log(1);
  keepalive_report report;
  client.set_keepalive_callback(&on_keepalive, &report);
  std::vector<wire_frame> frames;
  ticks_until_ping(client, &frames);
  // After 15 more ticks the ping's 15000 ms run out, and the report has failed set to 1 and last
  // 0.
  for (int tick = 0; tick < 15; ++tick) client.second_tick();
  EXPECT_EQ(report.calls, 1);
  EXPECT_EQ(report.failed, 1);
  EXPECT_EQ(report.last, 0);
  EXPECT_EQ(log.text(),
            "vexa_server_rpc_socket.sanity rpc interface keepalive failed, code 30 'transaction timeout'.\n");

  // A ping in flight when the connection closes reports too.
  log.clear();
  ticks_until_ping(client, &frames);
  client.fail_all_pending();
  EXPECT_EQ(report.calls, 2);
  EXPECT_EQ(report.failed, 1);
  // A closed interface sends no more pings.
  for (int tick = 0; tick < 100; ++tick) client.second_tick();
  EXPECT_TRUE(outgoing(client).empty());
}

// Each side answers the other's ping with its own last observed latency,
// also when the service name comes in capitals.
TEST_F(TransactionPair, PingIsAnsweredWithOurLastLatency) {
  keepalive_report report;
  server.set_keepalive_callback(&on_keepalive, &report);
  std::vector<wire_frame> frames;
  ticks_until_ping(server, &frames);
  clock.advance(250);
  // The server pings too; 250 ms pass before its answer, which becomes its last observed latency.
  answer_ping(server, frames[0], 0);
  ASSERT_EQ(report.last, 250);

  // A ping request with an upper-case service name and no payload.
  frame_info ping = info_for(2, "RPC/PING");
  ping.set_transaction_id(4242);
  server.rx_store_block(ping, nullptr, 0);
  std::vector<wire_frame> answer = outgoing(server);
  ASSERT_EQ(answer.size(), 1u);
  EXPECT_EQ(answer[0].info->message_type(), frame_info::TRANSACTION_RESPONSE);
  EXPECT_EQ(answer[0].info->transaction_id(), 4242u);
  keepalive response;
  ASSERT_TRUE(response.ParseFromArray(answer[0].payload.get(), answer[0].size));
  // The answer carries the server's own last observed latency of 250, not anything from the
  // request.
  EXPECT_EQ(response.latency_ms(), 250);
}

}  // namespace
