// The bottom of an RPC connection: a one-line text negotiation
// ("REQUEST vexa_proto_rpc_1.0" answered by "ACK ..." or "NACK ..."), then
// pass-through to the proto framer. Serves the client role and the server
// role.
#pragma once

#include <memory>

#include "core/vexa_string_buffer.h"
#include "vexa_rpc/vexa_proto_framer.h"

class vexa_rpc_channel_base {
 public:
  using frame_info = vexa_proto_framer::frame_info;

  enum roles { ROLE_CLIENT = 1, ROLE_SERVER = 2 };
  enum states {
    CLIENT_REQUEST_TO_SEND = 0,
    SERVER_WAIT_REQUEST = 1,
    SERVER_ACK_TO_SEND = 2,
    NACK_TO_SEND = 3,
    CLIENT_WAIT_ACK = 4,
    FAILED = 5,
    NEGOTIATED = 6,
  };
  static constexpr const char* kProtocol = "vexa_proto_rpc_1.0";
  static constexpr const char* kClientRequest = "REQUEST vexa_proto_rpc_1.0";

  explicit vexa_rpc_channel_base(int role);
  vexa_rpc_channel_base(const vexa_rpc_channel_base&) = delete;
  vexa_rpc_channel_base& operator=(const vexa_rpc_channel_base&) = delete;

  // Starts afresh in the given role.
  void reset(int role);

  // Bytes received from the socket; the count consumed.
  int rx_store_bytes(const unsigned char* bytes, int length);
  // Writes the next bytes to send into buffer; the count written.
  int tx_fill(unsigned char* buffer, int capacity);
  // True when tx_fill has bytes to write: the owner asks before it takes a
  // buffer, since most passes have nothing to send.
  bool tx_pending() const;
  // How many bytes the layer takes now: 0 once failed, else no limit.
  int rx_bytes_wanted() const;

  // Hands over the next whole received frame once the peer's negotiation
  // line was accepted; 1 when there was one. The payload is null when it is
  // empty.
  int rx_get_frame(std::unique_ptr<frame_info>* info, std::unique_ptr<unsigned char[]>* payload, int* size);
  // A received frame info the caller is done with, for the next frame.
  void rx_recycle_frame_info(std::unique_ptr<frame_info> info) { framer_.rx_recycle_frame_info(std::move(info)); }
  // Queues a frame to send once negotiated; 1 queued, 0 refused.
  int tx_send_block(const frame_info& info, const unsigned char* payload, int size);

  // Why the channel failed; null while healthy and while a refusal is still
  // to be sent.
  const char* get_failure_text() const;
  int get_state() const { return state_; }
  int get_role() const { return role_; }
  // The accepted "ACK" line, or the "NACK" line a server sends.
  const char* get_reply_line() const { return reply_.text(); }

 private:
  int store_negotiation_bytes(const unsigned char* bytes, int length);
  int store_framed_bytes(const unsigned char* bytes, int length);
  void judge_server_reply(const char* line);
  void judge_client_request(const char* line);
  int write_line(const char* line, unsigned char* buffer, int capacity, const char* what);

  // The channel fails for reason, followed by the framer's own failure when
  // it has one.
  void fail(const char* reason);
  void fail_from_framer();
  // A server's refusal: the reason is kept and "NACK " + reply is sent first.
  void refuse(const char* reason, const char* reply);

  int role_ = ROLE_CLIENT;
  int state_ = FAILED;
  vexa_string_buffer reply_;
  vexa_string_buffer failure_text_;
  vexa_string_buffer line_;
  vexa_proto_framer framer_;
};
