/*
 * Tests vexa_proto_framer, which sends each frame on its line framer as two blocks: a serialized
 * frame_info block, then a payload block. On receive it rebuilds frames from raw bytes. The
 * helpers wrap the calls a receiver makes, in order: feed stores raw bytes, take checks
 * rx_get_block_available and then pulls one frame with rx_take_frame, and sent drains every byte
 * queued on the line framer. The tests pipe one framer's output into another, split a frame
 * partway through a block, and recycle a taken frame_info. They also check that receive faults
 * leave a lasting failure text and log line, while oversized sends are only refused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/log_capture.h"
#include "tests/vexa_rpc/rpc_wire.h"
#include "vexa_rpc/vexa_proto_framer.h"

namespace {

using frame_info = vexa_proto_framer::frame_info;

// Owns what rx_take_frame hands over. size starts at -1 so that a frame never filled in cannot
// pass for an empty one.
struct taken_frame {
  std::unique_ptr<frame_info> info;
  std::unique_ptr<unsigned char[]> payload;
  int size = -1;
};

taken_frame take(vexa_proto_framer& framer) {
  taken_frame f;
  // Availability is checked before taking, which is the order the receive path uses. rx_take_frame
  // must then return 1 for one whole frame.
  EXPECT_TRUE(framer.rx_get_block_available());
  EXPECT_EQ(framer.rx_take_frame(&f.info, &f.payload, &f.size), 1);
  return f;
}

void feed(vexa_proto_framer& framer, const std::string& bytes) {
  framer.rx_store_framed_bytes(bytes_of(bytes), static_cast<int>(bytes.size()));
}

std::string sent(vexa_proto_framer& framer) {
  // Sizes the buffer to every queued byte so one tx_read empties the line framer; a second call
  // right after returns an empty string.
  std::string out(static_cast<size_t>(framer.line_framer().tx_bytes_available()), '\0');
  framer.line_framer().tx_read(reinterpret_cast<unsigned char*>(&out[0]), static_cast<int>(out.size()));
  return out;
}

TEST(ProtoFramer, FrameIsFrameInfoBlockThenPayloadBlock) {
  vexa_proto_framer framer;
  const frame_info info = packet_info("vexa_client_rpc.text_block", "text_block");
  // A return of 1 means the frame was queued. The expected bytes come from wire_frame, so the info
  // block and the payload block must both match byte for byte.
  ASSERT_EQ(framer.tx_send_block(info, bytes_of(std::string("\x0a\x02hi")), 4), 1);
  EXPECT_EQ(sent(framer), wire_frame(info, std::string("\x0a\x02hi")));
}

// A message with every field at its default travels as an empty block and
// comes up with size 0 and no array.
TEST(ProtoFramer, EmptyPayloadIsDeliveredWithSizeZero) {
  vexa_proto_framer sender;
  vexa_proto_framer receiver;
  const frame_info info = packet_info("tolvik_rpc.hpbar_data", "hpbar");
  // A null pointer with length 0 is accepted as the payload.
  ASSERT_EQ(sender.tx_send_block(info, nullptr, 0), 1);
  feed(receiver, sent(sender));
  taken_frame f = take(receiver);
  EXPECT_EQ(f.info->rpc_service_name(), "hpbar");
  EXPECT_EQ(f.size, 0);
  // No array comes back for a zero-length payload, so callers must check size before reading.
  EXPECT_EQ(f.payload, nullptr);
  EXPECT_FALSE(receiver.rx_get_block_available());
}

// Only the frame info arrived: nothing until the payload block is whole.
TEST(ProtoFramer, HalfAFrameWaitsForItsPayload) {
  vexa_proto_framer framer;
  const std::string wire = wire_frame(packet_info("a.b", "svc"), "payload");
  // The wire is the info block, then a 10-byte header and the 7 bytes of "payload". Subtracting
  // both leaves the length of the whole info block.
  const size_t info_block = wire.size() - 10 - 7;
  // Cuts 12 bytes into the payload block: its 10-byte header plus 2 of the 7 payload bytes. The
  // header is known but the data is still short.
  feed(framer, wire.substr(0, info_block + 12));
  EXPECT_FALSE(framer.rx_get_block_available());
  // A second poll must also stay false: asking again neither uses up the partial data nor reports
  // a failure.
  EXPECT_FALSE(framer.rx_get_block_available());
  feed(framer, wire.substr(info_block + 12));
  taken_frame f = take(framer);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.payload.get()), static_cast<size_t>(f.size)), "payload");
  // Waiting on a partial block is not a failure.
  EXPECT_EQ(framer.get_failure_text(), nullptr);
}

// A frame info handed back is parsed into again: the next frame keeps none
// of the fields the earlier one had.
TEST(ProtoFramer, RecycledFrameInfoCarriesNothingOver) {
  vexa_proto_framer framer;
  frame_info first = packet_info("vexa_server_rpc.keepalive_info", "rpc/ping");
  first.set_message_type(frame_info::TRANSACTION_FAILURE_RESPONSE);
  first.set_transaction_id(5);
  first.set_failure_code(frame_info::FAILURE_TIMEOUT);
  first.set_failure_message("gone");
  const frame_info second = packet_info("a.b", "svc");
  feed(framer, wire_frame(first, "one") + wire_frame(second, "two"));
  taken_frame f = take(framer);
  // The first frame still carries its transaction id, showing its fields were set before it is
  // handed back.
  EXPECT_EQ(f.info->transaction_id(), 5u);
  const frame_info* recycled = f.info.get();
  // Handing the info back lets the framer parse the next frame into the same object.
  framer.rx_recycle_frame_info(std::move(f.info));
  taken_frame g = take(framer);
  EXPECT_EQ(g.info.get(), recycled) << "no new object";
  // Comparing serialized forms catches any field of the first frame left set on the reused object,
  // such as its type, id or failure fields.
  EXPECT_EQ(g.info->SerializeAsString(), second.SerializeAsString());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(g.payload.get()), static_cast<size_t>(g.size)), "two");
}

struct failure_case {
  const char* name;
  std::string wire;
  const char* failure;
  const char* log;  // the framer's own line
};

TEST(ProtoFramer, FailuresCarryTheirTextAndStopDelivery) {
  std::string bad_payload = wire_frame(packet_info("a.b", "svc"), "payload");
  // Changing the last byte damages the payload block, while its header and the info block stay
  // intact.
  bad_payload.back() = '!';
  const failure_case cases[] = {
      // Field 1 with a length running past the end.
      {"unparsable frame info", wire_block(std::string("\x0a\x05x", 3)), "proto parse failed",
       "vexa_rpc_proto_framer.perr Error in vexa_proto_framer::rx_get_block_available(), proto parse failed\n"},
      // A proto_name that is not UTF-8.
      {"frame info bad utf-8", wire_block(std::string("\x0a\x01\xff", 3)), "proto parse failed",
       "vexa_rpc_proto_framer.perr Error in vexa_proto_framer::rx_get_block_available(), proto parse failed\n"},
      {"header checksum", wire_header(5, 0).substr(0, 8) + std::string(2, '\0'), "receive data corruption",
       "vexa_rpc_proto_framer.perr Error in vexa_proto_framer::rx_store_framed_bytes(), lower layer failed - receive "
       "data corruption\n"},
      {"payload checksum", bad_payload, "block unframer failure 2 - receive data corruption",
       "vexa_rpc_proto_framer.perr Error in vexa_proto_framer::rx_get_block_available() 2, block unframer failure 2 - "
       "receive data corruption\n"},
      {"oversized payload block", wire_block(packet_info("a.b", "svc").SerializeAsString()) + wire_header(4000001, 0),
       "block unframer failure 2 - receive data corruption",
       "vexa_rpc_proto_framer.perr Error in vexa_proto_framer::rx_get_block_available() 2, block unframer failure 2 - "
       "receive data corruption\n"},
  };
  // Each case gets a fresh framer and log capture, so one case's failure cannot carry into the
  // next.
  for (const auto& c : cases) {
    log_capture log(1);
    vexa_proto_framer framer;
    feed(framer, c.wire);
    // The first poll finds the fault and returns false instead of a frame.
    EXPECT_FALSE(framer.rx_get_block_available()) << c.name;
    EXPECT_STREQ(framer.get_failure_text(), c.failure) << c.name;
    EXPECT_TRUE(log.contains(c.log)) << c.name << "\n" << log.text();
    // Once failed, the framer stays failed: polling again still yields nothing.
    EXPECT_FALSE(framer.rx_get_block_available()) << c.name;
  }
}

// The second frame's info block is bad: the first frame still comes up
// whole, then the framer fails with the line framer's reason.
TEST(ProtoFramer, CorruptionFoundWhileTakingFramesNamesTheStep) {
  log_capture log(1);
  vexa_proto_framer framer;
  std::string second = wire_frame(packet_info("a.b", "two"), "2");
  // Flips one bit in byte 9, the last of the ten header bytes of the second frame's info block.
  // The first frame is left untouched.
  second[9] = static_cast<char>(second[9] ^ 0x10);
  feed(framer, wire_frame(packet_info("a.b", "one"), "1") + second);
  // The first frame is delivered before the fault in the bytes behind it is found.
  EXPECT_EQ(take(framer).info->rpc_service_name(), "one");
  EXPECT_FALSE(framer.rx_get_block_available());
  EXPECT_STREQ(framer.get_failure_text(), "block unframer failure 1 - receive data corruption");
  EXPECT_TRUE(log.contains("Error in vexa_proto_framer::rx_get_block_available() 1, block unframer failure 1 - "
                           "receive data corruption\n"));
}

TEST(ProtoFramer, OversizedPartsAreRefusedWhenSending) {
  log_capture log(1);
  vexa_proto_framer framer;
  // One byte over 4000000, the size the oversized receive case is built around.
  const std::string big(4000001, 'p');
  // Refused with 0 and a hardfail log line, and nothing is queued.
  EXPECT_EQ(framer.tx_send_block(packet_info("a.b", "svc"), bytes_of(big), 4000001), 0);
  EXPECT_EQ(log.text(),
            "vexa_rpc_proto_framer.hardfail Error in vexa_proto_framer::tx_send_block(), data frame size 4000001 is "
            "too large.\n");
  log.clear();
  frame_info info = packet_info("a.b", "svc");
  // A 4000000-byte failure message plus the other fields puts the serialized frame info over the
  // limit, so the frame is refused even with an empty payload.
  info.set_failure_message(std::string(4000000, 'm'));
  EXPECT_EQ(framer.tx_send_block(info, nullptr, 0), 0);
  EXPECT_EQ(log.text(), "vexa_rpc_proto_framer.hardfail Error in vexa_proto_framer::tx_send_block(), proto frame size " +
                            std::to_string(info.ByteSizeLong()) + " is too large.\n");
  // Neither refused frame left any bytes on the line framer.
  EXPECT_EQ(framer.line_framer().tx_bytes_available(), 0);
  EXPECT_EQ(framer.get_failure_text(), nullptr);  // refusing to send is not a channel failure
}

}  // namespace
