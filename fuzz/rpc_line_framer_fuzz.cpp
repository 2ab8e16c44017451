// Arbitrary bytes as a received block stream, in pieces: the framer hands up
// only blocks within the size limit whose checksum holds, stays failed once
// failed, and a block it sends itself comes back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/vexa_crc32.h"
#include "core/vexa_log.h"
#include "fuzz/rpc_fuzz_chunks.h"
#include "vexa_rpc/vexa_line_framer_basic.h"

namespace {

void take_all(vexa_line_framer_basic& framer) {
  while (framer.rx_get_data_block_available()) {
    int size = -1;
    std::unique_ptr<unsigned char[]> block = framer.rx_take_data_block(&size);
    if (size < 0 || size > vexa_line_framer_basic::kMaxBlockSize || (size > 0) != (block != nullptr)) abort();
  }
}

void check_round_trip(const uint8_t* data, int size) {
  vexa_line_framer_basic sender;
  vexa_line_framer_basic receiver;
  if (!sender.tx_store_data_block(data, size)) abort();
  unsigned char buffer[512];
  for (int n; (n = sender.tx_read(buffer, sizeof buffer)) > 0;) receiver.rx_store_framed_bytes(buffer, n);
  if (!receiver.rx_get_data_block_available()) abort();
  int got = -1;
  std::unique_ptr<unsigned char[]> block = receiver.rx_take_data_block(&got);
  if (got != size || (size > 0 && memcmp(block.get(), data, static_cast<size_t>(size)) != 0)) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  log_level = 0;
  vexa_line_framer_basic framer;
  bool failed = false;
  feed_in_chunks(data, size, [&](const unsigned char* bytes, int length) {
    framer.rx_store_framed_bytes(bytes, length);
    take_all(framer);
    if (failed && !framer.get_failure_text()) abort();
    failed = framer.get_failure_text() != nullptr;
  });
  check_round_trip(data, static_cast<int>(size));
  return 0;
}
