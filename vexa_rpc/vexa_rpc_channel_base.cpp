/*
 * Drives one end of a connection through a one-line text negotiation and then passes bytes to and
 * from the proto framer. rx_store_bytes and tx_fill both switch on state_. A client writes its
 * REQUEST line, waits for the server's ACK or NACK line, and then passes framed bytes. A server
 * collects the request line and queues an ACK or a NACK reply; after an ACK, every later byte goes
 * to the framer at once. A refusal keeps its reason hidden until the NACK line has been written,
 * and then the channel is FAILED.
 */
#include "vexa_rpc/vexa_rpc_channel_base.h"

#include <climits>
#include <cstring>

#include "core/library_code_notify.h"
#include "core/vexa_word_helpers.h"

namespace {

constexpr int kModule = VEXA_MODULE_RPC_PROTO_FRAMER;

}  // namespace

vexa_rpc_channel_base::vexa_rpc_channel_base(int role) {
  // Peers may send any amount of trash: losing its tail is expected.
  line_.set_quiet(1);
  failure_text_.set_quiet(1);
  reply_.set_quiet(1);
  reset(role);
}

// Clears all three buffers and the framer, so a reused channel carries nothing over from its last
// connection. Any role other than ROLE_CLIENT or ROLE_SERVER leaves the channel FAILED and posts a
// notice.
void vexa_rpc_channel_base::reset(int role) {
  line_.clear();
  reply_.clear();
  failure_text_.clear();
  framer_.reset();
  role_ = role;
  if (role == ROLE_CLIENT) {
    state_ = CLIENT_REQUEST_TO_SEND;
  } else if (role == ROLE_SERVER) {
    state_ = SERVER_WAIT_REQUEST;
  } else {
    library_code_notify("vexa_rpc_channel_base created with bogus server/client flag.", VEXA_NOTIFY_SANITY, kModule);
    fail("bogus server/client flag");
  }
}

// Returns 0 for null or non-positive input, and in every state that reads nothing more.
int vexa_rpc_channel_base::rx_store_bytes(const unsigned char* bytes, int length) {
  if (!bytes || length <= 0) return 0;
  switch (state_) {
    // A client has not sent its request yet, so any bytes from the server at this point break the
    // protocol.
    case CLIENT_REQUEST_TO_SEND:
      fail("bad server protocol - got early bytes");
      return 0;
    case SERVER_WAIT_REQUEST:
    case CLIENT_WAIT_ACK:
      return store_negotiation_bytes(bytes, length);
    case SERVER_ACK_TO_SEND:
      // Frames the client sent right behind its request line wait in the
      // framer, whichever read they came in.
    case NEGOTIATED:
      return store_framed_bytes(bytes, length);
    default:
      return 0;  // refusal to send or failed: nothing more is read
  }
}

// Collects the negotiation line in line_ across reads, leaving out the newline. Example: for the
// 26 bytes "ACK vexa_proto_rpc_1.0\nXYZ", i stops at 22 and the line is judged. Once the line is
// accepted, the last 26 - 22 - 1 = 3 bytes go to the framer. Without a newline the whole chunk is
// taken, and only an overflowed line ends the exchange.
int vexa_rpc_channel_base::store_negotiation_bytes(const unsigned char* bytes, int length) {
  int i = 0;
  while (i < length && bytes[i] != '\n') line_.append_char(static_cast<char>(bytes[i++]));
  if (i == length) {
    if (line_.overflowed()) {
      if (role_ == ROLE_CLIENT) {
        fail("bad server protocol - got lots of trash");
      } else {
        refuse("bad client protocol - got lots of trash", "bad request");
      }
    }
    return length;
  }
  if (role_ == ROLE_CLIENT) {
    judge_server_reply(line_.text());
  } else {
    judge_client_request(line_.text());
  }
  // Only an accepted line lets the rest of this read reach the framer. After a failure or a
  // refusal the rest is dropped, though the whole length is still reported as taken.
  if (state_ == NEGOTIATED || state_ == SERVER_ACK_TO_SEND) store_framed_bytes(bytes + i + 1, length - i - 1);
  return length;
}

// A framer failure becomes the channel's own failure, carrying the framer's text.
int vexa_rpc_channel_base::store_framed_bytes(const unsigned char* bytes, int length) {
  if (length <= 0) return 0;
  const int stored = framer_.rx_store_framed_bytes(bytes, length);
  if (framer_.has_failed()) fail_from_framer();
  return stored;
}

// The reply is matched by its first word. A NACK carries its arguments into the failure text. An
// ACK is accepted only when its first argument is kProtocol, the one protocol a client asks for.
void vexa_rpc_channel_base::judge_server_reply(const char* line) {
  if (word_equals(line, "NACK")) {
    vexa_string_buffer reason;
    reason.append("server had no matching protocols");
    const char* rest = next_arg(line);
    if (rest) reason.append(": ").append(rest);
    fail(reason.text());
  } else if (word_equals(line, "ACK")) {
    reply_.append(line);
    const char* protocol = next_arg(line);
    if (!protocol) {
      fail("bad server ack - no args found");
    } else if (!word_equals(protocol, kProtocol)) {
      fail("bad server protocol - all request types invalid or unknown");
    } else {
      state_ = NEGOTIATED;
    }
  } else if (word_equals(line, "REQUEST")) {
    fail("server sent us REQUEST instead of ack, perhaps not in server mode?");
  } else {
    fail("server sent us trash instead of ack");
  }
}

// Walks the request's arguments in order and acknowledges the first one equal to kProtocol,
// echoing that word back. A missing REQUEST word and a request with no arguments each get their
// own NACK text.
void vexa_rpc_channel_base::judge_client_request(const char* line) {
  if (!word_equals(line, "REQUEST")) {
    refuse("bad client protocol - no request found", "bad request");
    return;
  }
  const char* protocol = next_arg(line);
  if (!protocol) {
    refuse("bad client protocol - no request args found", "bad request args");
    return;
  }
  for (; protocol; protocol = next_arg(protocol)) {
    if (word_equals(protocol, kProtocol)) {
      reply_.append("ACK ").append_word(protocol);
      state_ = SERVER_ACK_TO_SEND;
      return;
    }
  }
  refuse("bad client protocol - all request types invalid or unknown", "no valid protocols");
}

// A null buffer or a negative capacity counts as zero, so any line due to be sent then fails the
// channel through write_line.
int vexa_rpc_channel_base::tx_fill(unsigned char* buffer, int capacity) {
  if (!buffer || capacity < 0) capacity = 0;
  switch (state_) {
    case CLIENT_REQUEST_TO_SEND: {
      const int written = write_line(kClientRequest, buffer, capacity, "initial negotiation string");
      if (written) state_ = CLIENT_WAIT_ACK;
      return written;
    }
    // The ACK line and the first framed bytes share one buffer, so frames queued before the ACK
    // went out follow it in the same write.
    case SERVER_ACK_TO_SEND: {
      const int written = write_line(reply_.text(), buffer, capacity, "nack send");
      if (!written) return 0;
      state_ = NEGOTIATED;
      return written + framer_.line_framer().tx_read(buffer + written, capacity - written);
    }
    // Once the NACK line is written the channel is FAILED and sends nothing more.
    case NACK_TO_SEND: {
      const int written = write_line(reply_.text(), buffer, capacity, "nack send");
      if (written) state_ = FAILED;
      return written;
    }
    case NEGOTIATED:
      return framer_.line_framer().tx_read(buffer, capacity);
    default:
      return 0;
  }
}

bool vexa_rpc_channel_base::tx_pending() const {
  switch (state_) {
    case CLIENT_REQUEST_TO_SEND:
    case SERVER_ACK_TO_SEND:
    case NACK_TO_SEND:
      return true;
    case NEGOTIATED:
      return framer_.line_framer().tx_bytes_available() > 0;
    default:
      return false;
  }
}

// Needs the line plus one byte for the newline. For example, kClientRequest has 26 characters and
// so needs 27 bytes. A shorter buffer fails the channel rather than sending part of the line.
int vexa_rpc_channel_base::write_line(const char* line, unsigned char* buffer, int capacity, const char* what) {
  const int needed = static_cast<int>(strlen(line)) + 1;
  if (capacity < needed) {
    library_code_notifyf(VEXA_NOTIFY_SANITY, kModule, "vexa_rpc_channel_base tx buffer needs at least %d bytes for %s, only got %d.",
                needed, what, capacity);
    fail("tx buffer too small for the negotiation line");
    return 0;
  }
  memcpy(buffer, line, static_cast<size_t>(needed - 1));
  buffer[needed - 1] = '\n';
  return needed;
}

// NACK_TO_SEND counts like FAILED here, because after refusing, the server reads nothing more.
int vexa_rpc_channel_base::rx_bytes_wanted() const {
  return state_ == FAILED || state_ == NACK_TO_SEND ? 0 : INT_MAX;
}

int vexa_rpc_channel_base::rx_get_frame(std::unique_ptr<frame_info>* info, std::unique_ptr<unsigned char[]>* payload,
                                        int* size) {
  // A server has accepted the request once its ACK is due, so frames the
  // client sent behind its request line come up before the ACK went out.
  if ((state_ != NEGOTIATED && state_ != SERVER_ACK_TO_SEND) || !info || !payload || !size) return 0;
  if (framer_.rx_get_block_available()) return framer_.rx_take_frame(info, payload, size);
  // A framer failure is noticed here only on a call that finds no frame ready.
  if (framer_.has_failed()) fail_from_framer();
  return 0;
}

int vexa_rpc_channel_base::tx_send_block(const frame_info& info, const unsigned char* payload, int size) {
  // Only FAILED and NACK_TO_SEND refuse a frame, so frames can be handed to the framer before
  // negotiation ends. tx_fill reads framer bytes only once the ACK has been written or accepted.
  if (state_ == FAILED || state_ == NACK_TO_SEND) return 0;
  if (framer_.tx_send_block(info, payload, size)) return 1;
  if (framer_.has_failed()) fail_from_framer();
  return 0;
}

const char* vexa_rpc_channel_base::get_failure_text() const {
  // During NACK_TO_SEND the refusal reason is already stored but held back, so it first shows once
  // the NACK line has been written.
  if (state_ == NACK_TO_SEND || failure_text_.length() == 0) return nullptr;
  return failure_text_.text();
}

// The new reason replaces any earlier failure text.
void vexa_rpc_channel_base::fail(const char* reason) {
  failure_text_.clear();
  failure_text_.append(reason);
  if (framer_.has_failed()) failure_text_.append(" - ").append(framer_.get_failure_text());
  state_ = FAILED;
}

void vexa_rpc_channel_base::fail_from_framer() {
  failure_text_.clear();
  failure_text_.append(framer_.get_failure_text());
  state_ = FAILED;
}

// reason stays local to this end. The peer sees only reply, after "NACK ".
void vexa_rpc_channel_base::refuse(const char* reason, const char* reply) {
  failure_text_.clear();
  failure_text_.append(reason);
  reply_.clear();
  reply_.append("NACK ").append(reply);
  state_ = NACK_TO_SEND;
}
