// Arbitrary bytes as a received frame stream, in pieces: every frame handed
// up has a parsed frame info and a payload within the limit, and sending it
// again gives back the same frame.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/vexa_log.h"
#include "fuzz/rpc_fuzz_chunks.h"
#include "vexa_rpc/vexa_proto_framer.h"

namespace {

using frame_info = vexa_proto_framer::frame_info;

// Sends the frame through a fresh sender and feeds every byte of its line-framer output, read in
// 777-byte pieces, into a fresh receiver, which must then hold exactly one frame with the same
// info and payload. The info is compared by its serialized bytes.
void check_resend(const frame_info& info, const unsigned char* payload, int size) {
  vexa_proto_framer sender;
  vexa_proto_framer receiver;
  if (!sender.tx_send_block(info, payload, size)) abort();
  unsigned char buffer[777];
  for (int n; (n = sender.line_framer().tx_read(buffer, sizeof buffer)) > 0;) receiver.rx_store_framed_bytes(buffer, n);
  std::unique_ptr<frame_info> back;
  std::unique_ptr<unsigned char[]> back_payload;
  int back_size = -1;
  if (!receiver.rx_get_block_available() || !receiver.rx_take_frame(&back, &back_payload, &back_size)) abort();
  if (back->SerializeAsString() != info.SerializeAsString() || back_size != size) abort();
  if (size > 0 && memcmp(back_payload.get(), payload, static_cast<size_t>(size)) != 0) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  log_level = 0;
  vexa_proto_framer framer;
  // Each piece is stored, then every frame it completed is taken and checked before the next piece
  // arrives.
  feed_in_chunks(data, size, [&](const unsigned char* bytes, int length) {
    framer.rx_store_framed_bytes(bytes, length);
    while (framer.rx_get_block_available()) {
      std::unique_ptr<frame_info> info;
      std::unique_ptr<unsigned char[]> payload;
      int payload_size = -1;
      // Whenever a block is reported available, taking it must succeed and give parsed frame info.
      if (!framer.rx_take_frame(&info, &payload, &payload_size) || !info) abort();
      if (payload_size < 0 || payload_size > vexa_line_framer_basic::kMaxBlockSize) abort();
      check_resend(*info, payload.get(), payload_size);
    }
    // A failure must always carry a text.
    if (framer.has_failed() && !framer.get_failure_text()) abort();
  });
  return 0;
}
