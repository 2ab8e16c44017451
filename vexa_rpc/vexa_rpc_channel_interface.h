// The top layer of an RPC connection: packets to and from service names,
// transactions with ids and timeouts, and the "rpc/ping" keepalive that
// measures the latency both ways. The socket moves received data frames in
// (rx_store_block), queued frames out (next_outgoing_frame) and drives the
// timers once a second (second_tick).
#pragma once

#include <cstdint>
#include <memory>

#include <google/protobuf/message_lite.h>

#include "core/vexa_pointer_queue.h"
#include "vexa_rpc/vexa_proto_framer_frameinfo.pb.h"
#include "vexa_rpc/vexa_rpc_channel_transaction.h"
#include "vexa_rpc/vexa_rpc_keepalive.pb.h"

class vexa_rpc_channel_packet_handler_base;
class vexa_string_buffer_base;
class vexa_rpc_channel_transaction_handler_base;

class vexa_rpc_channel_interface {
 public:
  using frame_info = vexa_rpc::vexa_proto_framer_frameinfo;
  using keepalive_transaction =
      vexa_rpc_channel_transaction_cb_1arg<vexa_server_rpc::keepalive_info, vexa_server_rpc::keepalive_info,
                                           vexa_rpc_channel_interface*>;
  // Told after every keepalive: failed, then the last and average latency
  // this side observed and the last and average the peer reported (ms).
  using keepalive_callback = void (*)(void* user, int failed, int last, int average, int peer_last,
                                      int peer_average);

  static constexpr const char* kPingService = "rpc/ping";
  static constexpr int kMaxMessageSize = 4000000;
  static constexpr int kFirstKeepaliveSeconds = 30;

  vexa_rpc_channel_interface();
  ~vexa_rpc_channel_interface();
  vexa_rpc_channel_interface(const vexa_rpc_channel_interface&) = delete;
  vexa_rpc_channel_interface& operator=(const vexa_rpc_channel_interface&) = delete;

  // The interface owns a handler from the call on, also when it is refused
  // (1 registered, 0 refused: no service name, or the name is taken).
  int register_packet_handler(std::unique_ptr<vexa_rpc_channel_packet_handler_base> handler);
  int register_transaction_handler(std::unique_ptr<vexa_rpc_channel_transaction_handler_base> handler);

  // Queues a packet; 1 queued.
  int tx_send_packet(const char* service_name, const google::protobuf::MessageLite& message);
  // Queues the transaction's request and keeps it until it is answered; the
  // interface owns it from the call on, also when the call fails. 1 sent.
  int tx_own_and_send_transaction(std::unique_ptr<vexa_rpc_channel_transaction_private_base> transaction);

  // One received data frame; the caller keeps the frame.
  void rx_store_block(const frame_info& info, const unsigned char* payload, int size);
  // Hands the oldest queued frame to the caller (the payload is null when it
  // is empty); 1 when there was one.
  int next_outgoing_frame(std::unique_ptr<frame_info>* info, std::unique_ptr<unsigned char[]>* payload, int* size);

  void send_transaction_response(const frame_info& request, const google::protobuf::MessageLite& response);
  void send_transaction_failure_response(const frame_info& request, int code, const char* text);

  // The connection is closing: refuse every further send and fail every
  // pending transaction.
  void fail_all_pending();
  // Transaction timeouts and the keepalive; once a second.
  void second_tick();

  void get_latency(int* last, int* average, int* peer_last, int* peer_average) const;
  void set_keepalive_callback(keepalive_callback callback, void* user) {
    keepalive_callback_ = callback;
    keepalive_user_ = user;
  }
  // The completion of the keepalive transaction.
  static void update_my_latency(keepalive_transaction* transaction, vexa_rpc_channel_interface* iface);

  int is_disabled() const { return disabled_; }
  int pending_count() const;

 private:
  void handle_received_packet(const frame_info& info, const unsigned char* payload, int size);
  vexa_rpc_channel_packet_handler_base* find_packet_handler(const char* service_name);
  void handle_received_transaction(const frame_info& info, const unsigned char* payload, int size);
  void handle_transaction_response(const frame_info& info, const unsigned char* payload, int size);
  void send_keepalive();
  // Serializes message for sending: 0, or the failure code when it is too
  // large (2) or does not serialize (1), with the logged text in error.
  static int serialize(const char* who, const google::protobuf::MessageLite& message,
                       std::unique_ptr<unsigned char[]>* bytes, int* size, vexa_string_buffer_base& error);
  template <class Handler>
  static int register_handler(Handler** head, std::unique_ptr<Handler> handler, const char* who);
  // Frees a chain of owned handlers or transactions without running them.
  template <class Node>
  static void delete_chain(Node* head);
  void queue_frame(std::unique_ptr<frame_info> info, std::unique_ptr<unsigned char[]> payload, int size);

  vexa_pointer_queue outgoing_;
  vexa_rpc_channel_transaction_private_base* pending_ = nullptr;
  vexa_rpc_channel_packet_handler_base* packet_handlers_ = nullptr;
  // The handler found last: a stream of game text asks for the same one
  // packet after packet, and it was registered first, so the walk finds it last.
  vexa_rpc_channel_packet_handler_base* last_packet_handler_ = nullptr;
  vexa_rpc_channel_transaction_handler_base* transaction_handlers_ = nullptr;
  uint64_t keepalive_sent_ms_ = 0;
  int keepalive_countdown_ = kFirstKeepaliveSeconds;
  int last_latency_ = 0;
  int average_latency_ = 0;
  int peer_last_latency_ = 0;
  int peer_average_latency_ = 0;
  keepalive_callback keepalive_callback_ = nullptr;
  void* keepalive_user_ = nullptr;
  int disabled_ = 0;
};
