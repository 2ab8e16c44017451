// The authentication layer of an RPC channel: both ends prove that they hold
// the private half of a key signed by the common authority (a three-way
// exchange of nonces and signatures), then data frames pass between the
// layer above and the framer.
#pragma once

#include <memory>
#include <string>

#include "vexa_rpc/vexa_auth_nonce.h"
#include "vexa_rpc/vexa_rpc_channel_base.h"
#include "vexa_rpc/vrk.h"

namespace vexa_rpc {
class vexa_rpc_channel_auth;
}

class vexa_rpc_channel_authenticated {
 public:
  using frame_info = vexa_rpc::vexa_proto_framer_frameinfo;
  // Runs once per connection: failure_text is null on success.
  using status_callback = void (*)(vexa_rpc_channel_authenticated* channel, void* user, const char* failure_text);

  // The largest authentication message this layer sends.
  static constexpr int kMaxAuthMessageBytes = 8192;

  enum auth_state {
    STATE_INITIAL = 0,
    STATE_WAIT_CLIENT_HELLO = 1,  // server
    STATE_WAIT_SERVER_REPLY = 2,  // client
    STATE_WAIT_CLIENT_PROOF = 3,  // server
    STATE_WAIT_VERDICT = 4,       // client
    STATE_AUTHENTICATED = 5,
    STATE_FAILED = 6,
  };

  // own_key signs for this end (not owned; null fails the exchange);
  // authority checks the peer's key (not owned; null rejects every peer key).
  // role: 1 client, which sends its hello at once; 2 server.
  vexa_rpc_channel_authenticated(const vrk* own_key, int role, const vrk* authority);
  ~vexa_rpc_channel_authenticated();
  vexa_rpc_channel_authenticated(const vexa_rpc_channel_authenticated&) = delete;
  vexa_rpc_channel_authenticated& operator=(const vexa_rpc_channel_authenticated&) = delete;

  void set_status_callback(status_callback callback, void* user);

  // Bytes from the socket; the count taken. Nothing is taken once failed.
  int rx_store_bytes(const unsigned char* bytes, int length);
  int rx_bytes_wanted();
  // True when a data frame can be taken (authenticated only).
  bool rx_frame_available();
  // Hands the available data frame over; 1 when there was one.
  int rx_get_frame(std::unique_ptr<frame_info>* info, std::unique_ptr<unsigned char[]>* payload, int* size);
  // A data frame's info the caller is done with, for the next frame.
  void rx_recycle_frame_info(std::unique_ptr<frame_info> info) { base_.rx_recycle_frame_info(std::move(info)); }
  // Queues a data frame of the layer above; 1 queued (authenticated only).
  int tx_send_frame(const frame_info& info, const unsigned char* payload, int size);
  // The next bytes for the socket.
  int tx_fill(unsigned char* buffer, int capacity);
  // True when tx_fill has bytes to write.
  bool tx_pending() const { return base_.tx_pending(); }

  // The reason the channel failed, or null.
  const char* get_failure_text();
  // True while the channel has failed with a last frame for the peer (the
  // close request or the rejection) not yet handed to tx_fill: the owner
  // closes once it has written everything tx_fill gives, within its own
  // time bound, rather than at once, so that the peer learns why.
  bool close_after_drain() const;
  // The peer key's name once the peer has shown a valid key, else null.
  const char* get_peer_name() const;
  int state() const { return state_; }

 private:
  void start_client();
  void process_frames();
  void handle_auth_packet(const frame_info& info, const unsigned char* payload, int size);
  void server_handle_client_hello(const vexa_rpc::vexa_rpc_channel_auth& message);
  void client_handle_server_reply(const vexa_rpc::vexa_rpc_channel_auth& message);
  void try_finish_3way_handshake(const vexa_rpc::vexa_rpc_channel_auth& message);
  void client_handle_verdict(const vexa_rpc::vexa_rpc_channel_auth& message);
  // Loads and checks the peer's key text; false leaves no peer key.
  bool accept_peer_key(const std::string& key_text);
  int send_oob_auth_proto(const vexa_rpc::vexa_rpc_channel_auth& message);
  // Sends the last frame of a failing exchange, then fails with reason.
  void fail_after_final_frame(const vexa_rpc::vexa_rpc_channel_auth& message, const char* reason);
  void authenticated();
  void general_auth_failure(const char* reason);
  void report_status(const char* failure_text);

  int state_ = STATE_INITIAL;
  bool failed_ = false;
  std::string failure_text_;
  vexa_rpc_channel_base base_;
  std::unique_ptr<frame_info> held_info_;
  std::unique_ptr<unsigned char[]> held_payload_;
  int held_size_ = 0;
  status_callback callback_ = nullptr;
  void* callback_user_ = nullptr;
  bool status_reported_ = false;
  char own_nonce_[kAuthNonceLength + 1] = {0};
  std::unique_ptr<vrk> peer_key_;
  const vrk* own_key_;
  const vrk* authority_;
  bool final_frame_pending_ = false;
};
