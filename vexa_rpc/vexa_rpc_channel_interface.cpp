/*
 * Turns protobuf messages into queued outgoing frames, and dispatches received frames either to
 * registered handlers or to the transactions waiting for them. Each send serializes the message,
 * fills a frame_info and pushes a pool node onto outgoing_, which the owner drains with
 * next_outgoing_frame. Received frames arrive through rx_store_block and are routed by message
 * type. A sent transaction stays in the pending_ list until a response with its id arrives,
 * second_tick expires it, or fail_all_pending ends it. second_tick also paces the keepalive pings
 * whose answers feed the latency averages.
 */
#include "vexa_rpc/vexa_rpc_channel_interface.h"

#include <cstdio>
#include <new>

#include "core/library_code_notify.h"
#include "core/vexa_bulk_pool.h"
#include "core/vexa_clock.h"
#include "core/vexa_random.h"
#include "core/vexa_string_buffer.h"
#include "core/vexa_word_helpers.h"
#include "vexa_rpc/rpc_channel_keepalive_service.h"
#include "vexa_rpc/vexa_rpc_channel_packet_handler.h"
#include "vexa_rpc/vexa_rpc_channel_transaction_handler.h"

namespace {

constexpr int kModule = VEXA_MODULE_RPC_CHANNEL_INTERFACE;
constexpr int kKeepaliveModule = VEXA_MODULE_SERVER_RPC_SOCKET;
// A measured round trip longer than this many milliseconds is discarded as implausible.
constexpr int kMaxPlausibleLatencyMs = 1000000;

using frame_info = vexa_rpc::vexa_proto_framer_frameinfo;

// One queued outgoing frame; it owns the frame info and the payload.
struct vexa_rpc_channel_interface_node {
  frame_info* info;
  unsigned char* payload;
  int size;
};

// Nodes for outgoing_ come from this shared pool and go back to it in next_outgoing_frame.
vexa_bulk_pool node_pool("struct vexa_rpc_channel_interface_node", sizeof(vexa_rpc_channel_interface_node), 1024);

// Process-wide, so ids stay apart across connections.
uint32_t next_transaction_id = 1;

// The first sample is the average; later ones move it a quarter of the way.
// Peers send any int32, so the sum is taken in 64 bits.
void add_latency_sample(int sample, int* last, int* average) {
  // Example: samples 40 and then 80 give an average of 40, then (80 + 3 * 40) / 4 = 50. A last
  // value and an average that are both zero count as no sample yet, so while samples are 0, each
  // new one seeds the average again.
  if (*last == 0 && *average == 0) *average = sample;
  *last = sample;
  *average = static_cast<int>((int64_t{sample} + 3 * int64_t{*average}) / 4);
}

}  // namespace

// Frees a singly linked chain through next_, reading each link before its node is deleted.
template <class Node>
void vexa_rpc_channel_interface::delete_chain(Node* head) {
  while (head) {
    Node* next = head->next_;
    delete head;
    head = next;
  }
}

// Registered before any handler of the owner, so an owner handler with the same service name is
// later rejected as a duplicate.
vexa_rpc_channel_interface::vexa_rpc_channel_interface() {
  register_transaction_handler(std::make_unique<rpc_channel_keepalive_service>());
}

// Pending transactions are deleted without being failed, so their completions never run. The drain
// loop hands each queued frame's info and payload to unique_ptrs that free them, and returns its
// node to the pool.
vexa_rpc_channel_interface::~vexa_rpc_channel_interface() {
  delete_chain(pending_);
  std::unique_ptr<frame_info> info;
  std::unique_ptr<unsigned char[]> payload;
  int size = 0;
  while (next_outgoing_frame(&info, &payload, &size)) {
  }
  delete_chain(packet_handlers_);
  delete_chain(transaction_handlers_);
}

// Takes ownership either way: a handler refused for a null, empty or duplicate service name is
// destroyed when the handler parameter goes out of scope. An accepted handler goes to the front of
// the chain.
template <class Handler>
int vexa_rpc_channel_interface::register_handler(Handler** head, std::unique_ptr<Handler> handler, const char* who) {
  if (!handler || handler->service_name().empty()) {
    library_code_notifyf(VEXA_NOTIFY_SANITY, kModule, "Error in vexa_rpc_channel_interface::%s(), null service name?", who);
    return 0;
  }
  for (Handler* h = *head; h; h = h->next_) {
    if (word_equals(h->service_name().c_str(), handler->service_name().c_str())) {
      library_code_notifyf(VEXA_NOTIFY_SANITY, kModule, "Error in vexa_rpc_channel_interface::%s(), duplicate service name '%s'.",
                  who, handler->service_name().c_str());
      return 0;
    }
  }
  handler->next_ = *head;
  *head = handler.release();
  return 1;
}

int vexa_rpc_channel_interface::register_packet_handler(std::unique_ptr<vexa_rpc_channel_packet_handler_base> handler) {
  last_packet_handler_ = nullptr;  // a newer handler comes first in the walk
  return register_handler(&packet_handlers_, std::move(handler), "register_packet_handler");
}

int vexa_rpc_channel_interface::register_transaction_handler(
    std::unique_ptr<vexa_rpc_channel_transaction_handler_base> handler) {
  return register_handler(&transaction_handlers_, std::move(handler), "register_transaction_handler");
}

// Returns 1 once the frame is queued, and 0 when the interface is disabled or serialization fails.
// A null service name is sent as an empty one.
int vexa_rpc_channel_interface::tx_send_packet(const char* service_name, const google::protobuf::MessageLite& message) {
  if (disabled_) {
    library_code_notify("Warning in vexa_rpc_channel_interface::tx_send_packet(), interface is disabled.",
                        VEXA_NOTIFY_SOFTFAIL, kModule);
    return 0;
  }
  std::unique_ptr<unsigned char[]> payload;
  int size = 0;
  vexa_string_buffer error;
  if (serialize("tx_send_packet", message, &payload, &size, error)) return 0;
  auto info = std::make_unique<frame_info>();
  info->set_proto_name(message.GetTypeName());
  info->set_rpc_service_name(service_name ? service_name : "");
  info->set_message_type(frame_info::PACKET);
  queue_frame(std::move(info), std::move(payload), size);
  return 1;
}

// The transaction is destroyed on any 0 return. Its id is taken only after serialization succeeds,
// so a failed send uses up no id. After queuing, the interface owns the transaction in pending_
// until it is answered, expired or failed.
int vexa_rpc_channel_interface::tx_own_and_send_transaction(
    std::unique_ptr<vexa_rpc_channel_transaction_private_base> transaction) {
  if (!transaction) return 0;
  if (disabled_) {
    library_code_notify("Warning in vexa_rpc_channel_interface::tx_own_and_send_transaction(), interface is disabled.",
                        VEXA_NOTIFY_SOFTFAIL, kModule);
    return 0;
  }
  std::unique_ptr<unsigned char[]> payload;
  int size = 0;
  vexa_string_buffer error;
  if (serialize("tx_own_and_send_transaction", transaction->request_message(), &payload, &size, error)) return 0;
  transaction->transaction_id_ = next_transaction_id++;
  auto info = std::make_unique<frame_info>();
  info->set_proto_name(transaction->request_message().GetTypeName());
  info->set_rpc_service_name(transaction->service_name());
  info->set_message_type(frame_info::TRANSACTION_REQUEST);
  info->set_transaction_id(transaction->transaction_id_);
  info->set_transaction_timeout(transaction->timeout_ms_);
  queue_frame(std::move(info), std::move(payload), size);
  transaction->next_ = pending_;
  pending_ = transaction.release();
  return 1;
}

// Frames of an unknown message type are reported and dropped.
void vexa_rpc_channel_interface::rx_store_block(const frame_info& info, const unsigned char* payload, int size) {
  switch (info.message_type()) {
    case frame_info::PACKET:
      handle_received_packet(info, payload, size);
      break;
    case frame_info::TRANSACTION_REQUEST:
      handle_received_transaction(info, payload, size);
      break;
    case frame_info::TRANSACTION_RESPONSE:
    case frame_info::TRANSACTION_FAILURE_RESPONSE:
      handle_transaction_response(info, payload, size);
      break;
    default:
      library_code_notify("Error in vexa_rpc_channel_interface::rx_store_block(), got bogus message type?",
                          VEXA_NOTIFY_PERR, kModule);
      break;
  }
}

// Remembers the last match, so a run of packets for one service skips the walk.
vexa_rpc_channel_packet_handler_base* vexa_rpc_channel_interface::find_packet_handler(const char* service_name) {
  if (last_packet_handler_ && word_equals(last_packet_handler_->service_name().c_str(), service_name)) {
    return last_packet_handler_;
  }
  for (auto* h = packet_handlers_; h; h = h->next_) {
    if (word_equals(h->service_name().c_str(), service_name)) return last_packet_handler_ = h;
  }
  return nullptr;
}

void vexa_rpc_channel_interface::handle_received_packet(const frame_info& info, const unsigned char* payload,
                                                        int size) {
  if (vexa_rpc_channel_packet_handler_base* handler = find_packet_handler(info.rpc_service_name().c_str())) {
    handler->handle_frame(this, info, payload, size);
    return;
  }
  library_code_notifyf(VEXA_NOTIFY_PWARN, kModule,
              "Warning in vexa_rpc_channel_interface::handle_received_packet(), unknown packet service name '%s'.",
              info.rpc_service_name().c_str());
}

// Transaction handlers are walked without a cache. An unknown service gets a failure response, so
// the peer's transaction completes now instead of waiting out its timeout.
void vexa_rpc_channel_interface::handle_received_transaction(const frame_info& info, const unsigned char* payload,
                                                             int size) {
  for (auto* h = transaction_handlers_; h; h = h->next_) {
    if (word_equals(h->service_name().c_str(), info.rpc_service_name().c_str())) {
      h->handle_request(this, info, payload, size);
      return;
    }
  }
  library_code_notifyf(VEXA_NOTIFY_PWARN, kModule,
              "Warning in vexa_rpc_channel_interface::handle_received_transaction(), unknown transaction service name "
              "'%s'.",
              info.rpc_service_name().c_str());
  send_transaction_failure_response(info, frame_info::FAILURE_UNKNOWN_SERVICE, "Unknown transaction service name");
}

void vexa_rpc_channel_interface::handle_transaction_response(const frame_info& info, const unsigned char* payload,
                                                             int size) {
  // Walks through a pointer to each link, so the match can be unlinked in place.
  for (auto** link = &pending_; *link; link = &(*link)->next_) {
    vexa_rpc_channel_transaction_private_base* transaction = *link;
    if (transaction->transaction_id_ != info.transaction_id()) continue;
    // Unlinked first: the completion may send new transactions.
    *link = transaction->next_;
    // owned deletes the transaction after handle_answer returns.
    std::unique_ptr<vexa_rpc_channel_transaction_private_base> owned(transaction);
    owned->handle_answer(info, payload, size);
    return;
  }
  // A response whose id is no longer pending, for example one second_tick already expired, is only
  // reported.
  library_code_notifyf(VEXA_NOTIFY_PWARN, kModule,
              "Error in vexa_rpc_channel_interface::handle_transaction_response(), pending transaction id %u not found, "
              "possibly timed out.",
              info.transaction_id());
}

// Hands ownership of the frame info and payload to the caller and returns the node to the pool.
// Returns 0 when outgoing_ is empty.
int vexa_rpc_channel_interface::next_outgoing_frame(std::unique_ptr<frame_info>* info,
                                                    std::unique_ptr<unsigned char[]>* payload, int* size) {
  auto* node = static_cast<vexa_rpc_channel_interface_node*>(outgoing_.pop());
  if (!node) return 0;
  info->reset(node->info);
  payload->reset(node->payload);
  *size = node->size;
  node_pool.give_back(node);
  return 1;
}

// A response that cannot be serialized becomes a failure response with serialize's code and text,
// so the requester still gets an answer. Responses carry no service name: the requester matches
// them by transaction id alone.
void vexa_rpc_channel_interface::send_transaction_response(const frame_info& request,
                                                           const google::protobuf::MessageLite& response) {
  std::unique_ptr<unsigned char[]> payload;
  int size = 0;
  vexa_string_buffer error;
  if (const int code = serialize("send_transaction_response", response, &payload, &size, error)) {
    send_transaction_failure_response(request, code, error.text());
    return;
  }
  auto info = std::make_unique<frame_info>();
  info->set_proto_name(response.GetTypeName());
  info->set_message_type(frame_info::TRANSACTION_RESPONSE);
  info->set_transaction_id(request.transaction_id());
  queue_frame(std::move(info), std::move(payload), size);
}

void vexa_rpc_channel_interface::send_transaction_failure_response(const frame_info& request, int code,
                                                                   const char* text) {
  // A code of 0 would read as success, so it becomes FAILURE_UNSPECIFIED, with a default text when
  // none was given.
  if (code == 0) {
    library_code_notify("Error in vexa_rpc_channel_interface::send_transaction_failure_response(), no failure code set.",
                        VEXA_NOTIFY_SANITY, kModule);
    code = frame_info::FAILURE_UNSPECIFIED;
    if (!text || !*text) text = "(caller did not specify an error code)";
  }
  auto info = std::make_unique<frame_info>();
  info->set_message_type(frame_info::TRANSACTION_FAILURE_RESPONSE);
  info->set_transaction_id(request.transaction_id());
  info->set_failure_code(static_cast<frame_info::failure_codes>(code));
  if (text && *text) info->set_failure_message(text);
  // Failure responses carry no payload.
  queue_frame(std::move(info), nullptr, 0);
}

// disabled_ is set first, so completions run here cannot queue new transactions or packets. Every
// pending transaction fails with FAILURE_TIMEOUT, whatever ended the channel.
void vexa_rpc_channel_interface::fail_all_pending() {
  disabled_ = 1;
  while (pending_) {
    std::unique_ptr<vexa_rpc_channel_transaction_private_base> transaction(pending_);
    pending_ = transaction->next_;
    transaction->fail(frame_info::FAILURE_TIMEOUT, "transaction timeout");
  }
}

// Each call takes 1000 ms from every transaction with a non-negative timeout, and one with less
// than 1001 ms left expires on that call. Negative timeouts therefore never expire. Example: 2500
// ms left becomes 1500, then 500, and the third call expires it.
void vexa_rpc_channel_interface::second_tick() {
  if (disabled_) return;
  // Expired transactions are unlinked first and failed afterwards, in list
  // order: their completions may send new transactions.
  vexa_rpc_channel_transaction_private_base* expired = nullptr;
  vexa_rpc_channel_transaction_private_base** expired_tail = &expired;
  for (auto** link = &pending_; *link;) {
    vexa_rpc_channel_transaction_private_base* transaction = *link;
    if (transaction->timeout_ms_ >= 0 && transaction->remaining_ms_ < 1001) {
      *link = transaction->next_;
      transaction->next_ = nullptr;
      *expired_tail = transaction;
      expired_tail = &transaction->next_;
      continue;
    }
    if (transaction->timeout_ms_ >= 0) transaction->remaining_ms_ -= 1000;
    link = &transaction->next_;
  }
  while (expired) {
    std::unique_ptr<vexa_rpc_channel_transaction_private_base> transaction(expired);
    expired = transaction->next_;
    transaction->fail(frame_info::FAILURE_TIMEOUT, "transaction timeout");
  }

  // Keepalives stop once the interface is disabled, because the early return at the top also skips
  // this countdown.
  if (--keepalive_countdown_ > 0) return;
  keepalive_countdown_ = (15 * random_range(21) + 1335) * 2 / 100;  // 27 to 33 seconds
  send_keepalive();
}

// The ping carries last_latency_ to the peer. keepalive_sent_ms_ marks the start that
// update_my_latency measures from.
void vexa_rpc_channel_interface::send_keepalive() {
  keepalive_sent_ms_ = clock_ms();
  auto ping = std::make_unique<keepalive_transaction>(kPingService, &update_my_latency, this);
  ping->request.set_latency_ms(last_latency_);
  tx_own_and_send_transaction(std::move(ping));
}

// Completion for keepalive pings. On success, the latency in the response is recorded as the
// peer's, and the round trip since keepalive_sent_ms_ as this end's, unless it falls outside 1 to
// kMaxPlausibleLatencyMs. The callback runs on failure too, with the failed flag set and the
// stored values as they stand.
void vexa_rpc_channel_interface::update_my_latency(keepalive_transaction* transaction,
                                                   vexa_rpc_channel_interface* iface) {
  if (!transaction || !iface) return;
  if (transaction->failure_code() != 0) {
    vexa_string_buffer text;
    text.append("rpc interface keepalive failed, code ")
        .append_int(transaction->failure_code())
        .append(" '")
        .append(transaction->failure_text().c_str())
        .append("'.");
    library_code_notify(text.text(), VEXA_NOTIFY_SANITY, kKeepaliveModule);
  } else {
    add_latency_sample(transaction->response.latency_ms(), &iface->peer_last_latency_, &iface->peer_average_latency_);
    const int64_t elapsed = static_cast<int64_t>(clock_ms() - iface->keepalive_sent_ms_);
    if (elapsed <= 0 || elapsed > kMaxPlausibleLatencyMs) {
      library_code_notifyf(VEXA_NOTIFY_PWARN, kKeepaliveModule,
                  "vexa_rpc_channel_interface::update_my_latency() - bogus rpc keepalive latency of %lld ms",
                  static_cast<long long>(elapsed));
    } else {
      add_latency_sample(static_cast<int>(elapsed), &iface->last_latency_, &iface->average_latency_);
    }
  }
  if (iface->keepalive_callback_) {
    iface->keepalive_callback_(iface->keepalive_user_, transaction->failure_code() != 0, iface->last_latency_,
                               iface->average_latency_, iface->peer_last_latency_, iface->peer_average_latency_);
  }
}

// Null pointers are skipped, so a caller can ask for any subset of the four values.
void vexa_rpc_channel_interface::get_latency(int* last, int* average, int* peer_last, int* peer_average) const {
  if (last) *last = last_latency_;
  if (average) *average = average_latency_;
  if (peer_last) *peer_last = peer_last_latency_;
  if (peer_average) *peer_average = peer_average_latency_;
}

// Counts by walking pending_, one step per pending transaction.
int vexa_rpc_channel_interface::pending_count() const {
  int count = 0;
  for (auto* t = pending_; t; t = t->next_) ++count;
  return count;
}

// Returns 0 on success; otherwise it returns the failure code to send and appends the error text
// to error. The size limit is checked before the narrowing to int. An empty message gets no
// buffer, leaving a null payload of size 0. A failed nothrow allocation or a failed
// SerializeToArray gives FAILURE_UNSPECIFIED.
int vexa_rpc_channel_interface::serialize(const char* who, const google::protobuf::MessageLite& message,
                                          std::unique_ptr<unsigned char[]>* bytes, int* size,
                                          vexa_string_buffer_base& error) {
  const size_t length = message.ByteSizeLong();
  if (length > static_cast<size_t>(kMaxMessageSize)) {
    char text[200];
    snprintf(text, sizeof text, "Error in vexa_rpc_channel_interface::%s(), proto frame size %zu is too large.", who,
             length);
    error.append(text);
    library_code_notify(text, VEXA_NOTIFY_HARDFAIL, kModule);
    return frame_info::FAILURE_RESPONSE_TOO_LARGE;
  }
  *size = static_cast<int>(length);
  bytes->reset(length > 0 ? new (std::nothrow) unsigned char[length] : nullptr);
  if ((length > 0 && !*bytes) || !message.SerializeToArray(bytes->get(), *size)) {
    error.append("Error in vexa_rpc_channel_interface::").append(who).append("(), proto serialize failed?");
    library_code_notify(error.text(), VEXA_NOTIFY_SANITY, kModule);
    return frame_info::FAILURE_UNSPECIFIED;
  }
  return 0;
}

// The node holds raw ownership of info and payload until next_outgoing_frame wraps them in
// unique_ptrs again.
void vexa_rpc_channel_interface::queue_frame(std::unique_ptr<frame_info> info, std::unique_ptr<unsigned char[]> payload,
                                             int size) {
  auto* node = static_cast<vexa_rpc_channel_interface_node*>(node_pool.take());
  node->info = info.release();
  node->payload = payload.release();
  node->size = size;
  outgoing_.push(node);
}
