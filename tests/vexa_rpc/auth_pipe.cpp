/*
 * Joins authentication channels and a bare framing peer through pipe_end callbacks, and pump
 * shuttles bytes between two ends in random-sized pieces until both fall quiet. auth_end records
 * each status report of its channel and decides from the channel's state whether its end counts as
 * closed. scripted_peer writes hand-made frames through a base channel and, on every receive,
 * sorts each whole frame into parsed authentication messages or bare frame infos. Every pipe_end
 * captures this, so the auth_end or scripted_peer must outlive the ends it handed out.
 */
#include "tests/vexa_rpc/auth_pipe.h"

#include <gtest/gtest.h>

#include <algorithm>

auth_end::auth_end(const vrk* own_key, int role, const vrk* authority) : channel(own_key, role, authority) {
  // Passes this as the user pointer that on_status casts back, so the object must stay at its
  // address while the channel can still report.
  channel.set_status_callback(&auth_end::on_status, this);
}

void auth_end::on_status(vexa_rpc_channel_authenticated* channel, void* user, const char* failure_text) {
  auto* self = static_cast<auth_end*>(user);
  EXPECT_EQ(channel, &self->channel);
  ++self->status_calls;
  // Each report overwrites the previous one, so the text fields show only the latest status while
  // status_calls counts all of them.
  self->status_failed = failure_text != nullptr;
  self->status_text = failure_text ? failure_text : "";
  self->peer_at_status = channel->get_peer_name() ? channel->get_peer_name() : "";
}

// A failed channel that still wants to drain its last frame keeps the end open, so that frame can
// still go out before the pipe stops carrying bytes.
bool auth_end::closed() { return channel.get_failure_text() && !channel.close_after_drain(); }

pipe_end auth_end::end() {
  return {[this](unsigned char* buffer, int capacity) { return channel.tx_fill(buffer, capacity); },
          [this](const unsigned char* bytes, int length) { return channel.rx_store_bytes(bytes, length); },
          [this] { return closed(); }};
}

void scripted_peer::send(const auth_message& message, const char* proto_name) {
  frame_info info;
  info.set_frame_owner(frame_info::OWNER_AUTH_CHANNEL);
  info.set_proto_name(proto_name);
  send_frame(info, message.SerializeAsString());
}

void scripted_peer::send_frame(const frame_info& info, const std::string& payload) {
  // ASSERT inside a helper returns only from this helper; gtest still marks the calling test as
  // failed.
  ASSERT_EQ(base.tx_send_block(info, reinterpret_cast<const unsigned char*>(payload.data()),
                               static_cast<int>(payload.size())),
            1);
}

void scripted_peer::collect() {
  std::unique_ptr<frame_info> info;
  std::unique_ptr<unsigned char[]> payload;
  int size = 0;
  // Loops until no whole frame is left; a partial frame stays in base until more bytes arrive.
  while (base.rx_get_frame(&info, &payload, &size)) {
    // Authentication frames must name the auth proto and parse; other frames keep only their frame
    // info, and their payload is dropped.
    if (info->frame_owner() == frame_info::OWNER_AUTH_CHANNEL) {
      auth_message message;
      EXPECT_EQ(info->proto_name(), "vexa_rpc.vexa_rpc_channel_auth");
      EXPECT_TRUE(message.ParseFromArray(payload.get(), size));
      auth_received.push_back(message);
    } else {
      data_received.push_back(*info);
    }
  }
}

// Collecting right after each store lets the test see frames as soon as their bytes arrive; this
// end reports itself as never closed, so pump always delivers to it.
pipe_end scripted_peer::end() {
  return {[this](unsigned char* buffer, int capacity) { return base.tx_fill(buffer, capacity); },
          [this](const unsigned char* bytes, int length) {
            const int stored = base.rx_store_bytes(bytes, length);
            collect();
            return stored;
          },
          [] { return false; }};
}

namespace {

// Moves what from has to send into to, cut into random pieces; true when
// anything moved.
bool carry(pipe_end& from, pipe_end& to, std::mt19937& random) {
  // A closed sender moves nothing, which counts as no movement for pump.
  if (from.closed()) return false;
  // The client's negotiation line needs a buffer of its length at least.
  unsigned char buffer[400];
  // Capacity ranges from 30 to 400 bytes, and 30 stays above the 27 bytes the base channel demands
  // for its request line.
  const int capacity = std::uniform_int_distribution<int>(30, sizeof buffer)(random);
  const int length = from.tx_fill(buffer, capacity);
  for (int start = 0; start < length;) {
    // Each piece is 1 byte up to whatever is left, so a 100-byte fill may arrive as, for example,
    // 37, 2 and 61 bytes.
    const int piece = std::uniform_int_distribution<int>(1, length - start)(random);
    // If the receiver closes partway through, the rest of the fill is dropped, but true is
    // returned so pump tries one more round.
    if (to.closed()) return true;
    to.rx_store(buffer + start, piece);
    start += piece;
  }
  return length > 0;
}

}  // namespace

void pump(pipe_end a, pipe_end b, std::mt19937& random) {
  // Stops after a round in which neither direction moved anything; the cap turns an endless
  // exchange into a failure instead of a hang.
  for (int rounds = 0; rounds < 100000; ++rounds) {
    const bool moved_ab = carry(a, b, random);
    const bool moved_ba = carry(b, a, random);
    if (!moved_ab && !moved_ba) return;
  }
  ADD_FAILURE() << "the ends never stopped talking";
}

auth_message auth_step(int step) {
  auth_message message;
  // The int is cast without a range check, so tests can build steps outside the enum's named
  // values.
  message.set_auth_step(static_cast<auth_message::auth_steps>(step));
  return message;
}
