// One negotiation role against arbitrary peer bytes, in pieces, with the
// channel's output drained between reads as the socket does: the channel
// either waits, fails with a text, or is negotiated on a line that names the
// protocol, and frames come up only once the peer's line was accepted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/vexa_log.h"
#include "core/vexa_word_helpers.h"
#include "fuzz/rpc_fuzz_chunks.h"
#include "vexa_rpc/vexa_rpc_channel_base.h"

inline void fuzz_negotiation(int role, const uint8_t* data, size_t size) {
  using base = vexa_rpc_channel_base;
  log_level = 0;
  base channel(role);
  unsigned char out[4096];
  while (channel.tx_fill(out, sizeof out) > 0) {
  }
  feed_in_chunks(data, size, [&](const unsigned char* bytes, int length) {
    channel.rx_store_bytes(bytes, length);
    std::unique_ptr<base::frame_info> info;
    std::unique_ptr<unsigned char[]> payload;
    int payload_size = 0;
    while (channel.rx_get_frame(&info, &payload, &payload_size)) {
      if (channel.get_state() != base::NEGOTIATED && channel.get_state() != base::SERVER_ACK_TO_SEND) abort();
    }
    while (channel.tx_fill(out, sizeof out) > 0) {
    }
    const int state = channel.get_state();
    if ((state == base::FAILED) != (channel.get_failure_text() != nullptr)) abort();
    if (state == base::FAILED && channel.rx_bytes_wanted() != 0) abort();
    if (state == base::NEGOTIATED) {
      const char* reply = channel.get_reply_line();
      if (!word_equals(reply, "ACK") || !word_equals(next_arg(reply), base::kProtocol)) abort();
    }
  });
}
