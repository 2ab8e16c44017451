#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/hex_text.h"
#include "tests/support/log_capture.h"
#include "tests/vexa_rpc/rpc_wire.h"
#include "vexa_rpc/vexa_line_framer_basic.h"

namespace {

std::string sent_bytes(vexa_line_framer_basic& framer) {
  std::string out(static_cast<size_t>(framer.tx_bytes_available()), '\0');
  const int n = framer.tx_read(reinterpret_cast<unsigned char*>(&out[0]), static_cast<int>(out.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

// Every block the framer hands up right now.
std::vector<std::string> take_blocks(vexa_line_framer_basic& framer) {
  std::vector<std::string> blocks;
  while (framer.rx_get_data_block_available()) {
    int size = -1;
    std::unique_ptr<unsigned char[]> data = framer.rx_take_data_block(&size);
    blocks.emplace_back(reinterpret_cast<const char*>(data.get()), data ? static_cast<size_t>(size) : 0u);
    EXPECT_EQ(data == nullptr, size == 0);
  }
  return blocks;
}

TEST(LineFramer, HeaderLayoutMatchesHandComputedBytes) {
  vexa_line_framer_basic framer;
  ASSERT_EQ(framer.tx_store_data_block(reinterpret_cast<const unsigned char*>("abc"), 3), 1);
  // length 3, CRC-32("abc") = 0x352441c2, low half of the header's own CRC.
  EXPECT_EQ(hex_text(sent_bytes(framer).data(), 13), "03000000c2412435753c616263");

  // An empty block (also a null pointer) is a header-only block with checksum 0.
  ASSERT_EQ(framer.tx_store_data_block(nullptr, 5), 1);
  EXPECT_EQ(hex_text(sent_bytes(framer).data(), 10), "000000000000000069df");
}

// Blocks of several sizes, one bigger than a queue block, through every
// split of the stream into two reads: all arrive whole and in order, and the
// ones complete after the first read are handed up before the second.
TEST(LineFramer, EverySplitOfTheStreamDeliversEveryBlockAsSoonAsItIsWhole) {
  const std::vector<std::string> payloads = {"hello", "", std::string(5000, 'x') + "end", "z", ""};
  std::string stream;
  std::vector<size_t> ends;
  for (const auto& p : payloads) {
    stream += wire_block(p);
    ends.push_back(stream.size());
  }
  for (size_t split = 0; split <= stream.size(); ++split) {
    vexa_line_framer_basic framer;
    ASSERT_EQ(framer.rx_store_framed_bytes(bytes_of(stream), static_cast<int>(split)), static_cast<int>(split));
    std::vector<std::string> got = take_blocks(framer);
    size_t whole = 0;
    while (whole < ends.size() && ends[whole] <= split) ++whole;
    ASSERT_EQ(got.size(), whole) << "split " << split;
    framer.rx_store_framed_bytes(bytes_of(stream) + split, static_cast<int>(stream.size() - split));
    for (const auto& b : take_blocks(framer)) got.push_back(b);
    ASSERT_EQ(got, payloads) << "split " << split;
    ASSERT_EQ(framer.get_failure_text(), nullptr);
  }
}

TEST(LineFramer, RoundTripThroughTheFramerItself) {
  vexa_line_framer_basic sender;
  vexa_line_framer_basic receiver;
  const std::string big(vexa_line_framer_basic::kMaxBlockSize, '\x5a');
  ASSERT_EQ(sender.tx_store_data_block(bytes_of(big), static_cast<int>(big.size())), 1);
  ASSERT_EQ(sender.tx_store_data_block(bytes_of(std::string("tail")), 4), 1);
  const std::string wire = sent_bytes(sender);
  receiver.rx_store_framed_bytes(bytes_of(wire), static_cast<int>(wire.size()));
  const std::vector<std::string> got = take_blocks(receiver);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_TRUE(got[0] == big);
  EXPECT_EQ(got[1], "tail");
}

// Each fault fails the framer for good with its log line, as soon as the
// faulty part is in; nothing of the broken block, nor of a good block behind
// it, is handed up.
TEST(LineFramer, CorruptInputFailsForGoodWithItsLogLine) {
  const std::string good = wire_block("payload");
  std::string bad_header = good;
  bad_header[8] = static_cast<char>(bad_header[8] ^ 0x01);
  std::string bad_payload = good;
  bad_payload.back() = 'X';
  const auto byte = [](const std::string& s, size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(s[i])); };
  char header_log[300];
  snprintf(header_log, sizeof header_log,
           "vexa_rpc_basic_framer.perr Error in vexa_line_framer_basic::rx_get_pull_frame_header(), expected header "
           "checksum of 0x%02x%02x, got 0x%02x%02x instead.\n",
           byte(bad_header, 8), byte(bad_header, 9), byte(good, 8), byte(good, 9));
  char payload_log[300];
  snprintf(payload_log, sizeof payload_log,
           "vexa_rpc_basic_framer.perr Error in vexa_line_framer_basic::rx_get_data_block_available(), frame of size 7, "
           "expected checksum of 0x%08x but got 0x%08x instead.\n",
           crc32("payload", 7), crc32("payloaX", 7));

  struct corrupt_case {
    const char* name;
    std::string wire;
    std::string log;
  } const cases[] = {
      {"header checksum", bad_header.substr(0, 10),
       header_log},
      {"oversized", wire_header(4000001, 0),
       "vexa_rpc_basic_framer.perr Error in vexa_line_framer_basic::rx_get_pull_frame_header(), received frame size "
       "4000001 exceeds hardcoded max of 4000000.\n"},
      {"size beyond int", wire_header(0xffffffffu, 0),
       "vexa_rpc_basic_framer.perr Error in vexa_line_framer_basic::rx_get_pull_frame_header(), received frame size "
       "4294967295 exceeds hardcoded max of 4000000.\n"},
      {"payload checksum", bad_payload,
       payload_log},
  };
  for (const auto& c : cases) {
    log_capture log(1);
    vexa_line_framer_basic framer;
    framer.rx_store_framed_bytes(bytes_of(c.wire), static_cast<int>(c.wire.size()));
    EXPECT_EQ(framer.rx_get_data_block_available(), 0) << c.name;
    EXPECT_STREQ(framer.get_failure_text(), "receive data corruption") << c.name;
    EXPECT_EQ(log.text(), c.log) << c.name;
    // Failed for good: later good bytes are not taken and nothing is handed up.
    EXPECT_EQ(framer.rx_store_framed_bytes(bytes_of(good), static_cast<int>(good.size())), 0) << c.name;
    EXPECT_EQ(framer.rx_get_data_block_available(), 0) << c.name;
    EXPECT_STREQ(framer.get_failure_text(), "receive data corruption") << c.name;
  }
}

// Blocks read in place (the frame infos) and blocks taken (the payloads)
// alternate on one stream; a block made ready for taking can still be read in
// place, and a block read in place is checked like any other.
TEST(LineFramer, BlocksReadInPlaceAndTakenMixOnOneStream) {
  const std::vector<std::string> payloads = {"hello", "", std::string(5000, 'x') + "end", "z", "abc", "last"};
  std::string stream;
  for (const auto& p : payloads) stream += wire_block(p);
  vexa_line_framer_basic framer;
  ASSERT_EQ(framer.rx_store_framed_bytes(bytes_of(stream), static_cast<int>(stream.size())),
            static_cast<int>(stream.size()));
  auto read_in_place = [&]() {
    const unsigned char* data = nullptr;
    int size = -1;
    EXPECT_EQ(framer.rx_read_data_block(&data, &size), 1);
    return std::string(reinterpret_cast<const char*>(data), data ? static_cast<size_t>(size) : 0u);
  };
  auto take = [&]() {
    int size = -1;
    EXPECT_EQ(framer.rx_get_data_block_available(), 1);
    std::unique_ptr<unsigned char[]> data = framer.rx_take_data_block(&size);
    return std::string(reinterpret_cast<const char*>(data.get()), data ? static_cast<size_t>(size) : 0u);
  };
  EXPECT_EQ(read_in_place(), payloads[0]);
  EXPECT_EQ(read_in_place(), payloads[1]);
  EXPECT_EQ(take(), payloads[2]);
  EXPECT_EQ(read_in_place(), payloads[3]);
  ASSERT_EQ(framer.rx_get_data_block_available(), 1);
  EXPECT_EQ(read_in_place(), payloads[4]) << "ready for taking, read in place instead";
  EXPECT_EQ(take(), payloads[5]);
  const unsigned char* data = nullptr;
  int size = -1;
  EXPECT_EQ(framer.rx_read_data_block(&data, &size), 0) << "nothing more";

  log_capture log(1);
  std::string bad = wire_block("payload");
  bad.back() = 'X';
  ASSERT_EQ(framer.rx_store_framed_bytes(bytes_of(bad), static_cast<int>(bad.size())), static_cast<int>(bad.size()));
  EXPECT_EQ(framer.rx_read_data_block(&data, &size), 0);
  EXPECT_STREQ(framer.get_failure_text(), "receive data corruption");
  char payload_log[300];
  snprintf(payload_log, sizeof payload_log,
           "vexa_rpc_basic_framer.perr Error in vexa_line_framer_basic::rx_get_data_block_available(), frame of size 7, "
           "expected checksum of 0x%08x but got 0x%08x instead.\n",
           crc32("payload", 7), crc32("payloaX", 7));
  EXPECT_EQ(log.text(), payload_log);
}

// A bad header behind a good block in the same read: the good block still
// comes up, then the framer fails.
TEST(LineFramer, GoodBlockBeforeACorruptHeaderIsStillDelivered) {
  log_capture log(1);
  vexa_line_framer_basic framer;
  std::string bad = wire_block("second");
  bad[9] = static_cast<char>(bad[9] ^ 0x80);
  const std::string stream = wire_block("first") + bad;
  framer.rx_store_framed_bytes(bytes_of(stream), static_cast<int>(stream.size()));
  EXPECT_EQ(take_blocks(framer), std::vector<std::string>{"first"});
  EXPECT_STREQ(framer.get_failure_text(), "receive data corruption");
  EXPECT_TRUE(log.contains("expected header checksum"));
}

TEST(LineFramer, OversizedBlockIsRefusedWhenSending) {
  log_capture log(1);
  vexa_line_framer_basic framer;
  const std::string big(4000001, 'b');
  EXPECT_EQ(framer.tx_store_data_block(bytes_of(big), static_cast<int>(big.size())), 0);
  EXPECT_EQ(framer.tx_bytes_available(), 0);
  EXPECT_EQ(log.text(),
            "vexa_rpc_basic_framer.hardfail Error in vexa_line_framer_basic::tx_store_data_block(), data frame size "
            "4000001 is too large.\n");
}

TEST(LineFramer, ResetRecoversFromFailureAndDropsQueuedBytes) {
  log_capture log(0);
  vexa_line_framer_basic framer;
  framer.tx_store_data_block(bytes_of(std::string("out")), 3);
  const std::string trash(10, '\x77');
  framer.rx_store_framed_bytes(bytes_of(trash), 10);
  ASSERT_NE(framer.get_failure_text(), nullptr);
  framer.reset();
  EXPECT_EQ(framer.get_failure_text(), nullptr);
  EXPECT_EQ(framer.tx_bytes_available(), 0);
  const std::string block = wire_block("again");
  framer.rx_store_framed_bytes(bytes_of(block), static_cast<int>(block.size()));
  EXPECT_EQ(take_blocks(framer), std::vector<std::string>{"again"});
}

}  // namespace
