/*
 * Puts a four-step handshake in front of the framed channel base_ and passes data frames only
 * after it succeeds. The client (role 1) sends its nonce and key text; the server (role 2) accepts
 * that key and answers with own_key_->ss over the client nonce, along with its own nonce and key.
 * The client checks that answer with peer_key_->vss and replies with its ss over the server nonce,
 * and the server checks it and sends a verdict. Frames tagged OWNER_AUTH_CHANNEL are consumed in
 * process_frames, and others are held for rx_get_frame. Every failure goes through
 * general_auth_failure, which keeps the first reason.
 */
#include "vexa_rpc/vexa_rpc_channel_authenticated.h"

#include <cstring>

#include "core/library_code_notify.h"
#include "core/secure_wipe.h"
#include "core/vexa_string_buffer.h"
#include "vexa_rpc/vexa_rpc_channel_auth.pb.h"

namespace {

using auth_message = vexa_rpc::vexa_rpc_channel_auth;
using frame_info = vexa_rpc::vexa_proto_framer_frameinfo;

constexpr char kAuthTypeName[] = "vexa_rpc.vexa_rpc_channel_auth";
constexpr char kHandlePrefix[] = "Error in vexa_rpc_channel_authenticated::handle_auth_packet(), ";

// Own-side faults (no key, signing, an oversized or unsendable message).
constexpr char kInternalError[] = "Internal Error";
// Peer-side faults: a wrong message type, an unparsable message, an unknown step, a step out of
// order, or a data frame before authentication.
constexpr char kProtocolError[] = "Protocol Error";

void notify(const char* text, int flags) { library_code_notify(text, flags, VEXA_MODULE_RPC_AUTH_CHANNEL); }

// A nonce is accepted with at least 16 characters.
bool nonce_long_enough(const std::string& nonce) { return nonce.size() > 15; }

}  // namespace

// Role 1 queues its hello at once, before the owner reads any output, and role 2 waits. Any other
// role fails the channel here, before a callback can be set, so that failure reaches the owner
// later through get_failure_text.
vexa_rpc_channel_authenticated::vexa_rpc_channel_authenticated(const vrk* own_key, int role, const vrk* authority)
    : base_(role), own_key_(own_key), authority_(authority) {
  if (role == 1) {
    start_client();
  } else if (role == 2) {
    state_ = STATE_WAIT_CLIENT_HELLO;
  } else {
    notify("vexa_rpc_channel_authenticated created with bogus server/client flag.", VEXA_NOTIFY_SANITY);
    general_auth_failure(kInternalError);
  }
}

// Together with authenticated and general_auth_failure, this wipes the nonce on each way out:
// success, failure and destruction.
vexa_rpc_channel_authenticated::~vexa_rpc_channel_authenticated() { secure_wipe(own_nonce_, sizeof own_nonce_); }

void vexa_rpc_channel_authenticated::set_status_callback(status_callback callback, void* user) {
  callback_ = callback;
  callback_user_ = user;
}

void vexa_rpc_channel_authenticated::start_client() {
  vexa_heap_string_buffer key_text(2 * kMaxAuthMessageBytes);
  // If any piece is missing, the channel ends in an Internal Error and no hello is sent.
  if (!own_key_ || !own_key_->epkt(key_text) || !make_auth_nonce(own_nonce_)) {
    general_auth_failure(kInternalError);
    return;
  }
  auth_message hello;
  hello.set_auth_step(auth_message::CLIENT_HELLO);
  hello.set_client_nonce(own_nonce_);
  hello.set_client_public_key(key_text.text());
  // The frame waits in the framer's queue until the negotiation is done.
  if (send_oob_auth_proto(hello)) state_ = STATE_WAIT_SERVER_REPLY;
}

int vexa_rpc_channel_authenticated::rx_store_bytes(const unsigned char* bytes, int length) {
  // After a failure received bytes are refused, so the caller sees 0 stored.
  if (failed_) return 0;
  const int stored = base_.rx_store_bytes(bytes, length);
  // Handshake frames are handled as bytes arrive; once authenticated, frames are pulled only when
  // the owner asks through rx_frame_available.
  if (state_ != STATE_AUTHENTICATED) process_frames();
  return stored;
}

int vexa_rpc_channel_authenticated::rx_bytes_wanted() { return failed_ ? 0 : base_.rx_bytes_wanted(); }

bool vexa_rpc_channel_authenticated::rx_frame_available() {
  process_frames();
  return state_ == STATE_AUTHENTICATED && held_info_ != nullptr;
}

void vexa_rpc_channel_authenticated::process_frames() {
  // Stops while a data frame is held, so at most one is buffered and frames keep their order; auth
  // frames are handled on the spot.
  while (!failed_ && !held_info_) {
    std::unique_ptr<frame_info> info;
    std::unique_ptr<unsigned char[]> payload;
    int size = 0;
    if (!base_.rx_get_frame(&info, &payload, &size)) break;
    if (info->frame_owner() == frame_info::OWNER_AUTH_CHANNEL) {
      handle_auth_packet(*info, payload.get(), size);
    } else if (state_ == STATE_AUTHENTICATED) {
      held_info_ = std::move(info);
      held_payload_ = std::move(payload);
      held_size_ = size;
    } else {
      // Data from the peer before its handshake is finished is a protocol error.
      notify("Error in vexa_rpc_channel_authenticated::rx_get_block_available(), got data frame in non-data mode?",
             VEXA_NOTIFY_PERR);
      general_auth_failure(kProtocolError);
    }
  }
  // A lower-layer failure with no reason of its own is adopted by passing null, so base_'s text
  // becomes the failure text.
  if (!failed_ && base_.get_failure_text()) general_auth_failure(nullptr);
}

int vexa_rpc_channel_authenticated::rx_get_frame(std::unique_ptr<frame_info>* info,
                                                 std::unique_ptr<unsigned char[]>* payload, int* size) {
  if (!rx_frame_available()) return 0;
  *info = std::move(held_info_);
  *payload = std::move(held_payload_);
  *size = held_size_;
  // held_info_ is null after the move, so process_frames may fetch the next frame.
  held_size_ = 0;
  return 1;
}

int vexa_rpc_channel_authenticated::tx_send_frame(const frame_info& info, const unsigned char* payload, int size) {
  // Nothing is sent before authentication or after a failure, since both leave state_ off
  // STATE_AUTHENTICATED.
  if (state_ != STATE_AUTHENTICATED) return 0;
  // The upper layer may not send handshake frames; an attempt fails the whole channel.
  if (info.frame_owner() == frame_info::OWNER_AUTH_CHANNEL) {
    notify("vexa_rpc_channel_authenticated upper layer attempted to send frame owned by us", VEXA_NOTIFY_SANITY);
    general_auth_failure(kInternalError);
    return 0;
  }
  return base_.tx_send_block(info, payload, size);
}

int vexa_rpc_channel_authenticated::tx_fill(unsigned char* buffer, int capacity) {
  const int written = base_.tx_fill(buffer, capacity);
  // The base fills all it can: a short fill has emptied its queue.
  if (written < capacity) final_frame_pending_ = false;
  return written;
}

void vexa_rpc_channel_authenticated::handle_auth_packet(const frame_info& info, const unsigned char* payload,
                                                        int size) {
  // Checked before parsing, so a frame of another type is never parsed as an auth message.
  if (info.proto_name() != kAuthTypeName) {
    vexa_string_buffer text;
    text.append(kHandlePrefix).append("expected proto type ").append(kAuthTypeName);
    text.append(", got type ").append(info.proto_name().c_str()).append(".");
    notify(text.text(), VEXA_NOTIFY_PERR);
    general_auth_failure(kProtocolError);
    return;
  }
  auth_message message;
  if (!message.ParseFromArray(payload, size)) {
    library_code_notifyf(VEXA_NOTIFY_PERR, VEXA_MODULE_RPC_AUTH_CHANNEL, "%sparse failed.", kHandlePrefix);
    general_auth_failure(kProtocolError);
    return;
  }
  struct step_rule {
    int waiting_state;
    const char* wait_name;
    void (vexa_rpc_channel_authenticated::*handler)(const auth_message&);
  };
  static const step_rule kSteps[] = {
      {STATE_WAIT_CLIENT_HELLO, "cnonce", &vexa_rpc_channel_authenticated::server_handle_client_hello},
      {STATE_WAIT_SERVER_REPLY, "snonce", &vexa_rpc_channel_authenticated::client_handle_server_reply},
      {STATE_WAIT_CLIENT_PROOF, "hash", &vexa_rpc_channel_authenticated::try_finish_3way_handshake},
      {STATE_WAIT_VERDICT, "verdict", &vexa_rpc_channel_authenticated::client_handle_verdict},
  };
  const int step = message.auth_step();
  // AUTH_CLOSE is accepted in any state and ends the channel.
  if (step == auth_message::AUTH_CLOSE) {
    general_auth_failure("Peer Requested Close");
    return;
  }
  if (step < auth_message::CLIENT_HELLO || step > auth_message::SERVER_VERDICT) {
    library_code_notifyf(VEXA_NOTIFY_PERR, VEXA_MODULE_RPC_AUTH_CHANNEL, "%sparse failed.", kHandlePrefix);
    general_auth_failure(kProtocolError);
    return;
  }
  // Each step selects kSteps[step - 1], so the table follows the step order; a step arriving in
  // any other state, including a repeated one, is a protocol error.
  const step_rule& rule = kSteps[step - 1];
  if (state_ != rule.waiting_state) {
    library_code_notifyf(VEXA_NOTIFY_PERR, VEXA_MODULE_RPC_AUTH_CHANNEL, "%snot in %s wait state.", kHandlePrefix,
                rule.wait_name);
    general_auth_failure(kProtocolError);
    return;
  }
  (this->*rule.handler)(message);
}

// The text is imported into a fresh key, which is kept only if ipkt and then vpks against
// authority_ succeed; with no authority every peer key is refused.
bool vexa_rpc_channel_authenticated::accept_peer_key(const std::string& key_text) {
  if (key_text.empty() || !authority_) return false;
  std::unique_ptr<vrk> key(new vrk);
  if (!key->ipkt(key_text.c_str()) || !key->vpks(*authority_)) return false;
  peer_key_ = std::move(key);
  return true;
}

void vexa_rpc_channel_authenticated::server_handle_client_hello(const auth_message& message) {
  if (!nonce_long_enough(message.client_nonce())) {
    general_auth_failure("Bad Client Nonce");
    return;
  }
  if (!accept_peer_key(message.client_public_key())) {
    general_auth_failure("Bad Client Public Key");
    return;
  }
  vexa_heap_string_buffer hash(2 * kMaxAuthMessageBytes);
  vexa_heap_string_buffer key_text(2 * kMaxAuthMessageBytes);
  // The server's nonce is made only now, after the client has passed its checks.
  if (!own_key_ || !own_key_->ss(hash, message.client_nonce().c_str()) || !own_key_->epkt(key_text) ||
      !make_auth_nonce(own_nonce_)) {
    general_auth_failure(kInternalError);
    return;
  }
  auth_message reply;
  reply.set_auth_step(auth_message::SERVER_REPLY);
  reply.set_server_hash(hash.text());
  reply.set_server_nonce(own_nonce_);
  reply.set_server_public_key(key_text.text());
  // The state advances only if the reply was queued; a send failure has already failed the
  // channel.
  if (send_oob_auth_proto(reply)) state_ = STATE_WAIT_CLIENT_PROOF;
}

void vexa_rpc_channel_authenticated::client_handle_server_reply(const auth_message& message) {
  if (!nonce_long_enough(message.server_nonce())) {
    general_auth_failure("Bad Server Nonce");
    return;
  }
  if (!accept_peer_key(message.server_public_key())) {
    general_auth_failure("Bad Server Public Key");
    return;
  }
  // A server that fails the check is told to close with AUTH_CLOSE, and the client then fails with
  // Invalid Login.
  if (!peer_key_->vss(own_nonce_, message.server_hash().c_str())) {
    auth_message close;
    close.set_auth_step(auth_message::AUTH_CLOSE);
    fail_after_final_frame(close, "Invalid Login");
    return;
  }
  vexa_heap_string_buffer hash(2 * kMaxAuthMessageBytes);
  // The server's nonce goes to own_key_->ss, and the result is sent back as client_hash.
  if (!own_key_->ss(hash, message.server_nonce().c_str())) {
    general_auth_failure(kInternalError);
    return;
  }
  auth_message proof;
  proof.set_auth_step(auth_message::CLIENT_PROOF);
  proof.set_client_hash(hash.text());
  if (send_oob_auth_proto(proof)) state_ = STATE_WAIT_VERDICT;
}

void vexa_rpc_channel_authenticated::try_finish_3way_handshake(const auth_message& message) {
  auth_message verdict;
  verdict.set_auth_step(auth_message::SERVER_VERDICT);
  // The check is against the nonce this server sent in its reply; on a mismatch the rejection is
  // queued before failing.
  if (!peer_key_->vss(own_nonce_, message.client_hash().c_str())) {
    notify("Error in vexa_rpc_channel_authenticated::try_finish_3way_handshake(), bad hash compare.",
           VEXA_NOTIFY_PERR);
    verdict.set_auth_verdict(auth_message::VERDICT_REJECTED);
    fail_after_final_frame(verdict, "Invalid Client Credentials");
    return;
  }
  verdict.set_auth_verdict(auth_message::VERDICT_ACCEPTED);
  // The server counts as authenticated once the accepted verdict is queued, without waiting for it
  // to leave.
  if (send_oob_auth_proto(verdict)) authenticated();
}

void vexa_rpc_channel_authenticated::client_handle_verdict(const auth_message& message) {
  // Any verdict other than VERDICT_ACCEPTED is taken as a rejection.
  if (message.auth_verdict() != auth_message::VERDICT_ACCEPTED) {
    notify("vexa_rpc_channel_authenticated::client_handle_auth_failure(), server rejected us.", VEXA_NOTIFY_PERR);
    general_auth_failure("Client Credentials Rejected");
    return;
  }
  authenticated();
}

void vexa_rpc_channel_authenticated::authenticated() {
  secure_wipe(own_nonce_, sizeof own_nonce_);
  state_ = STATE_AUTHENTICATED;
  // A null failure text tells the callback the handshake succeeded.
  report_status(nullptr);
}

int vexa_rpc_channel_authenticated::send_oob_auth_proto(const auth_message& message) {
  const size_t size = message.ByteSizeLong();
  // The limit keeps the message within the stack array below.
  if (size > static_cast<size_t>(kMaxAuthMessageBytes)) {
    library_code_notifyf(VEXA_NOTIFY_SANITY, VEXA_MODULE_RPC_AUTH_CHANNEL,
                "Error in vexa_rpc_channel_authenticated::send_oob_auth_proto(), proto frame size %d is too large.",
                static_cast<int>(size));
    general_auth_failure(kInternalError);
    return 0;
  }
  unsigned char bytes[kMaxAuthMessageBytes];
  if (!message.SerializeToArray(bytes, static_cast<int>(size))) {
    notify("Error in vexa_rpc_channel_authenticated::send_oob_auth_proto(), proto serialize failed?",
           VEXA_NOTIFY_SANITY);
    general_auth_failure(kInternalError);
    return 0;
  }
  frame_info info;
  info.set_frame_owner(frame_info::OWNER_AUTH_CHANNEL);
  info.set_proto_name(kAuthTypeName);
  // Sent through the framer queue like any other frame, and tagged so that the peer's
  // process_frames passes it to handle_auth_packet.
  if (!base_.tx_send_block(info, bytes, static_cast<int>(size))) {
    general_auth_failure(kInternalError);
    return 0;
  }
  return 1;
}

void vexa_rpc_channel_authenticated::fail_after_final_frame(const auth_message& message, const char* reason) {
  // Queued before the failure is reported, so that it is already waiting
  // when the owner learns of the failure and drains the output.
  if (!send_oob_auth_proto(message)) return;
  // Cleared by the short fill in tx_fill once the queue has emptied.
  final_frame_pending_ = true;
  general_auth_failure(reason);
}

// An owner that writes only while tx_pending() never asks for the short fill
// that clears the flag, so an empty queue counts as drained too.
bool vexa_rpc_channel_authenticated::close_after_drain() const {
  return failed_ && final_frame_pending_ && base_.tx_pending();
}

void vexa_rpc_channel_authenticated::general_auth_failure(const char* reason) {
  secure_wipe(own_nonce_, sizeof own_nonce_);
  peer_key_.reset();
  state_ = STATE_FAILED;
  const char* base_text = base_.get_failure_text();
  // A second failure is only logged; the first reason stays and the callback is not called again.
  if (failed_) {
    vexa_string_buffer text;
    text.append("vexa_rpc_channel_authenticated::general_auth_failure(), already got failure reason '");
    text.append(failure_text_.c_str()).append("', new fail string '").append(reason ? reason : base_text);
    text.append("'.");
    notify(text.text(), VEXA_NOTIFY_SANITY);
    return;
  }
  failed_ = true;
  if (reason) {
    // For example, reason "Protocol Error" with base text "receive data corruption" gives
    // "Protocol Error - receive data corruption".
    failure_text_ = reason;
    if (base_text) failure_text_.append(" - ").append(base_text);
  } else if (base_text) {
    failure_text_ = base_text;
  } else {
    notify("vexa_rpc_channel_authenticated double null failure string?", VEXA_NOTIFY_SANITY);
    failure_text_ = "internal failure - double null(?)";
  }
  report_status(failure_text_.c_str());
}

void vexa_rpc_channel_authenticated::report_status(const char* failure_text) {
  // Once per connection: a failure after a reported success goes to the
  // owner through get_failure_text only.
  if (status_reported_ || !callback_) return;
  status_reported_ = true;
  callback_(this, callback_user_, failure_text);
}

const char* vexa_rpc_channel_authenticated::get_failure_text() {
  // A lower-layer failure first noticed here is adopted, so polling alone brings it to light.
  if (!failed_ && base_.get_failure_text()) general_auth_failure(nullptr);
  if (!failed_) return nullptr;
  // A failure from before the callback was set is reported now.
  report_status(failure_text_.c_str());
  return failure_text_.c_str();
}

const char* vexa_rpc_channel_authenticated::get_peer_name() const {
  // Null until a peer key is accepted, and again after any failure, which drops the key.
  return peer_key_ ? peer_key_->name() : nullptr;
}
