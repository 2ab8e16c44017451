/*
 * Implements the SSL text connection of a game_connection. read_available fills a 4096-byte input
 * buffer, and process_input hands the buffered bytes to the owner's parser, but only while
 * connected. Outgoing text collects in an accumulator filter, which get_next_outgoing_buffer
 * drains into socket buffers; if that filter overflows, the overflow becomes the failure string.
 * Either kind of close first delivers pending input, then tells the owner with a null argument.
 */
#include "net/ssl_socket.h"

#include "core/library_code_notify.h"
#include "core/vexa_string_buffer.h"
#include "net/game_connection.h"

ssl_socket::ssl_socket(game_connection* owner)
    : vexa_server_socket_writeable(true), game_socket(owner), output_(new vexa_server_socket_filter_accumulator) {}

ssl_socket::~ssl_socket() { delete output_; }

void ssl_socket::read_available() {
  // Reading stops when the buffer is full, so at most 4096 bytes wait for the next process_input.
  while (input_count_ < kInputBytes && !is_closing()) {
    const int r = read_fd_raw(input_ + input_count_, kInputBytes - input_count_);
    if (r <= 0) break;
    input_count_ += r;
  }
}

void ssl_socket::process_input() {
  if (state() == kConnected && input_count_ > 0) flush_input();
}

void ssl_socket::flush_input() {
  const int count = input_count_;
  input_count_ = 0;
  deliver_input(input_, count);
}

void ssl_socket::deliver_input(const char* bytes, int length) {
  // Passed with tagged false: on this connection ';' is plain text. Nothing is delivered once the
  // owner is gone.
  if (game_connection* connection = owner()) connection->process_tagged_rx_text(bytes, length, false);
}

void ssl_socket::second_tick() {
  if (state() != kConnected) return;
  // Each text connection keeps its own count, so the keepalive goes out
  // every 31 seconds whatever other sockets exist.
  if (++keepalive_seconds_ < kKeepaliveSeconds) return;
  keepalive_seconds_ = 0;
  static const unsigned char kKeepalive[] = {0xFF, 0xFD, 0x3F};
  write_bytes(kKeepalive, sizeof(kKeepalive));
}

// A null text is written as "(null)" rather than dereferenced.
void ssl_socket::write(const char* text) { output_->write_text(text ? text : "(null)"); }

void ssl_socket::send_line(const char* text) {
  write(text);
  write("\n");
}

void ssl_socket::send_client_identification(const char* uuid) {
  vexa_string_buffer line;
  // The line has the form "_tolvik <uuid> <client version>", followed by the newline that
  // send_line adds.
  line.append("_tolvik ").append(uuid).append(" ").append(game_connection::kClientVersion);
  send_line(line.text());
}

const char* ssl_socket::get_failure_string() {
  if (!output_->overflowed()) return nullptr;
  library_code_notify("Error in ssl_socket, disconnecting due to write overflow.", VEXA_NOTIFY_SOFTFAIL,
                      VEXA_MODULE_SERVER_SOCKET);
  return "write overflow";
}

vexa_socket_buffer* ssl_socket::get_next_outgoing_buffer() {
  if (output_->bytes_queued() == 0) return nullptr;
  vexa_socket_buffer* buffer = vexa_socket_buffer::take();
  // take copies at most kPayloadBytes and returns the count. Anything left stays queued for the
  // next call.
  buffer->length = static_cast<uint16_t>(output_->take(buffer->payload, vexa_socket_buffer::kPayloadBytes));
  buffer->written = 0;
  return buffer;
}

void ssl_socket::do_delayed_close(const char* reason) {
  // Text read in the same pass as the end of the stream is still shown.
  if (state() == kConnected && input_count_ > 0) flush_input();
  vexa_server_socket_writeable::do_delayed_close(reason);
  tell_owner_closed(nullptr);
}

void ssl_socket::do_transport_failed_close(const char* reason) {
  if (state() == kConnected && input_count_ > 0) flush_input();
  vexa_server_socket_writeable::do_transport_failed_close(reason);
  tell_owner_closed(nullptr);
}

void ssl_socket::start_connection_success() {
  report_start_status(game_connection::kStatusReady);
}

void ssl_socket::start_connection_failed(const char* reason) {
  // The owner hears the reason before the transport is closed.
  report_start_failure(reason);
  transport_failed(reason);
}

int ssl_socket::check_peer_certificate() {
  game_connection* connection = owner();
  // Without an owner, the result is 0.
  return connection ? connection->check_server_certificate(this, ssl_) : 0;
}
