/*
 * Joins an authenticated RPC channel to the polled socket layer. read_available feeds raw bytes
 * into the channel as far as it asks for them. process_input hands finished frames up to the
 * channel interface and moves the interface's outgoing frames down. get_next_outgoing_buffer then
 * packs the channel's bytes into pooled buffers for the writeable base to send. Channel status
 * arrives through on_channel_status and reaches report_status, which runs once until
 * clear_status_reentry. Both close paths go through fail_pending_once, so pending calls fail
 * exactly once.
 */
#include "net/vexa_server_rpc_socket.h"

#include "core/library_code_notify.h"
#include "core/vexa_string_buffer.h"

namespace {

void notify(const char* text, int flags = VEXA_NOTIFY_SOFTFAIL) {
  library_code_notify(text, flags, VEXA_MODULE_SERVER_RPC_SOCKET);
}

constexpr int kReadChunk = 16384;

}  // namespace

vexa_server_rpc_socket::vexa_server_rpc_socket(const vrk* own_key, int role, const vrk* authority,
                                               status_handler handler)
    : vexa_server_socket_writeable(true), channel_(own_key, role, authority), handler_(handler) {
  // this is the user pointer, which the static trampolines cast back to reach report_status and
  // keepalive_result.
  channel_.set_status_callback(on_channel_status, this);
  interface_.set_keepalive_callback(on_keepalive, this);
}

vexa_server_rpc_socket::~vexa_server_rpc_socket() = default;

const char* vexa_server_rpc_socket::socket_name() {
  const char* name = peer_name();
  // Until the channel knows a peer name (null), the peer's address text is used instead.
  return name ? name : peer_address_text_;
}

void vexa_server_rpc_socket::read_available() {
  unsigned char chunk[kReadChunk];
  int total = 0;
  // Reads go in pieces of at most 16384 bytes, capped by what the channel wants and by what is
  // left of the 262144-byte tick budget. For example, after 260000 bytes the next read is at most
  // 2144. The loop stops on the budget, on closing, when the channel wants nothing, or when a read
  // returns zero or an error.
  while (total < kMaxReadPerTick && !is_closing()) {
    int wanted = channel_.rx_bytes_wanted();
    if (wanted <= 0) break;
    if (wanted > kReadChunk) wanted = kReadChunk;
    if (wanted > kMaxReadPerTick - total) wanted = kMaxReadPerTick - total;
    const int r = read_fd_raw(chunk, wanted);
    if (r <= 0) break;
    total += r;
    channel_.rx_store_bytes(chunk, r);
  }
}

void vexa_server_rpc_socket::deliver_received_frames() {
  if (!authenticated()) return;
  while (channel_.rx_frame_available()) {
    std::unique_ptr<vexa_rpc_channel_interface::frame_info> info;
    std::unique_ptr<unsigned char[]> payload;
    int size = 0;
    // The info is handed back to the channel through rx_recycle_frame_info, whether or not
    // accept_received_frame took the frame.
    if (!channel_.rx_get_frame(&info, &payload, &size)) break;
    if (accept_received_frame(*info)) interface_.rx_store_block(*info, payload.get(), size);
    channel_.rx_recycle_frame_info(std::move(info));
  }
}

void vexa_server_rpc_socket::move_outgoing_frames() {
  if (!authenticated()) return;
  std::unique_ptr<vexa_rpc_channel_interface::frame_info> info;
  std::unique_ptr<unsigned char[]> payload;
  int size = 0;
  while (interface_.next_outgoing_frame(&info, &payload, &size)) channel_.tx_send_frame(*info, payload.get(), size);
}

void vexa_server_rpc_socket::process_input() {
  // Nothing is exchanged before authentication or once closing has begun.
  if (!authenticated() || closing_) return;
  deliver_received_frames();
  move_outgoing_frames();
}

void vexa_server_rpc_socket::second_tick() {
  if (!closing_) interface_.second_tick();
}

void vexa_server_rpc_socket::write(const char* text) {
  vexa_string_buffer line;
  // This socket carries only frames, so any text write is reported as a sanity failure and
  // dropped.
  line.append("Error in vexa_server_rpc_socket, write() should never be called.  String '").append(text).append("'.");
  notify(line.text(), VEXA_NOTIFY_SANITY);
}

int vexa_server_rpc_socket::get_latency(int* observed, int* observed_average, int* peer, int* peer_average) {
  interface_.get_latency(observed, observed_average, peer, peer_average);
  // Returns 1 when either observed figure is nonzero, otherwise 0.
  return (*observed || *observed_average) ? 1 : 0;
}

const char* vexa_server_rpc_socket::get_failure_string() {
  // Once the failure is being acted on, the peer's last frame may still go out.
  if (closing_ || channel_.close_after_drain()) return nullptr;
  const char* failure = channel_.get_failure_text();
  if (!failure || closing_) return nullptr;
  // The text is copied and warned about only on the first call; later calls return the same copy.
  if (failure_string_.empty()) {
    failure_string_ = failure;
    vexa_string_buffer line;
    line.append("Warning in vexa_server_rpc_socket, connect failed, reason '").append(failure).append("'.");
    notify(line.text(), VEXA_NOTIFY_PWARN);
  }
  return failure_string_.c_str();
}

vexa_socket_buffer* vexa_server_rpc_socket::get_next_outgoing_buffer() {
  // Most passes have nothing to send: no buffer is taken (and zeroed) for them.
  if (!channel_.tx_pending()) return nullptr;
  // The pool buffer is returned when tx_fill yields nothing, so no empty buffer is queued.
  vexa_socket_buffer* buffer = vexa_socket_buffer::take();
  const int n = channel_.tx_fill(buffer->payload, vexa_socket_buffer::kPayloadBytes);
  if (n <= 0) {
    vexa_socket_buffer::give_back(buffer);
    return nullptr;
  }
  buffer->length = static_cast<uint16_t>(n);
  // written is reset so the base sends from byte 0 of the new payload.
  buffer->written = 0;
  return buffer;
}

void vexa_server_rpc_socket::start_connection_failed(const char* reason) {
  // A null failure_text means success in report_status, so a null reason is replaced to keep it a
  // failure.
  report_status(reason ? reason : "(unknown from start_connection_failed)");
}

void vexa_server_rpc_socket::close_after_channel_failure(const char* reason) {
  if (channel_.close_after_drain()) {
    close_delayed(reason);
  } else {
    transport_failed(reason);
  }
}

void vexa_server_rpc_socket::report_status(const char* failure_text) {
  const char* peer = peer_name();
  // A second report before clear_status_reentry, such as a failure after success, is logged as a
  // sanity error and dropped.
  if (status_reported_) {
    vexa_string_buffer line;
    line.append("Error in vexa_server_rpc_socket, reentry of status callback, fail string '").append(failure_text)
        .append("', last fail string '").append(kept_failure_.c_str()).append("', peer '").append(peer).append("'.");
    notify(line.text(), VEXA_NOTIFY_SANITY);
    return;
  }
  status_reported_ = true;
  kept_failure_ = failure_text ? failure_text : "";
  // With a handler, what happens next is up to it. Without one the socket closes on success and on
  // failure alike.
  if (handler_) {
    handler_(this, peer, failure_text);
    return;
  }
  vexa_string_buffer line;
  if (failure_text) {
    line.append("Warning in vexa_server_rpc_socket, connect failed, reason '").append(failure_text)
        .append("', no handler specified so closing socket.");
    notify(line.text(), VEXA_NOTIFY_PWARN);
    close_after_channel_failure(failure_text);
  } else {
    line.append("Warning in vexa_server_rpc_socket, connect success, peer '").append(peer)
        .append("', but no handler specified so closing socket.");
    notify(line.text(), VEXA_NOTIFY_PWARN);
    close_delayed("no handler specified");
  }
}

void vexa_server_rpc_socket::on_channel_status(vexa_rpc_channel_authenticated*, void* user, const char* failure_text) {
  static_cast<vexa_server_rpc_socket*>(user)->report_status(failure_text);
}

void vexa_server_rpc_socket::on_keepalive(void* user, int failed, int last, int average, int peer_last,
                                         int peer_average) {
  static_cast<vexa_server_rpc_socket*>(user)->keepalive_result(failed, last, average, peer_last, peer_average);
}

void vexa_server_rpc_socket::keepalive_result(int failed, int, int, int, int) {
  // Only failed is used; a nonzero value ends the connection as a transport failure.
  if (failed) transport_failed("rpc keepalive timeout");
}

void vexa_server_rpc_socket::fail_pending_once() {
  if (closing_) return;
  // closing_ is set first, which also stops process_input and second_tick from doing more work.
  closing_ = true;
  // Frames that arrived with the end of the stream are still handed up.
  deliver_received_frames();
  interface_.fail_all_pending();
}

void vexa_server_rpc_socket::do_delayed_close(const char* reason) {
  vexa_string_buffer line;
  line.append("vexa_server_rpc_socket::do_delayed_close(), reason '").append(reason).append("'.");
  debug_line(line.text());
  // Only the first close path moves frames. If closing_ is already set, fail_pending_once does
  // nothing more either.
  if (!closing_) {
    // Frames that came with the close are handed up, and what was sent
    // before it (answers included) still goes out while the socket drains.
    deliver_received_frames();
    move_outgoing_frames();
  }
  fail_pending_once();
  vexa_server_socket_writeable::do_delayed_close(reason);
}

void vexa_server_rpc_socket::do_transport_failed_close(const char* reason) {
  vexa_string_buffer line;
  line.append("vexa_server_rpc_socket::do_transport_failed_close(), reason '").append(reason).append("'.");
  debug_line(line.text());
  // Unlike the delayed close, no outgoing frames are moved down here.
  fail_pending_once();
  vexa_server_socket_writeable::do_transport_failed_close(reason);
}
