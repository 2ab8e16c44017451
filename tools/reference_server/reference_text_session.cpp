/*
 * Runs the plain text end of a reference server connection on an SSL socket. On accept it starts
 * either the game text file or the world's welcome. Incoming bytes are split into lines with
 * telnet commands removed, and each line goes to the world. The world's text is written back with
 * newlines turned into CRLF.
 */
#include "tools/reference_server/reference_text_session.h"

#include "core/vexa_clock.h"
#include "tools/reference_server/reference_transcript.h"
#include "tools/reference_server/self_signed_certificate.h"

namespace {

// Bytes past this length are dropped until the line's newline.
constexpr size_t kLongestLine = 5999;
// One socket buffer's worth of the game text file at a time.
constexpr size_t kFeedBlockBytes = vexa_socket_buffer::kPayloadBytes;

}  // namespace

reference_text_session::reference_text_session(const self_signed_certificate& certificate,
                                               const std::string& game_text_file)
    : ssl_socket(nullptr), game_text_file_(game_text_file) {
  if (ssl_) {
    SSL_use_certificate(ssl_, certificate.cert());
    SSL_use_PrivateKey(ssl_, certificate.key());
  }
}

void reference_text_session::report_connection_accepted() {
  reference_transcript::instance().add("text connected");
  if (!game_text_file_.empty()) feed_ = std::make_unique<reference_game_text_feed>(game_text_file_);
  if (!feed_ || !feed_->ok()) world_.welcome();
}

void reference_text_session::process_input() {
  world_.send_marker_if_due();
  ssl_socket::process_input();
}

void reference_text_session::second_tick() {
  ssl_socket::second_tick();
  if (!is_closing()) world_.tick(clock_ms());
}

// The file goes out as plain bytes, the next block only once the last one
// has been written.
vexa_socket_buffer* reference_text_session::get_next_outgoing_buffer() {
  // A file block is written only when nothing else is waiting, so it never overtakes world output,
  // and it is fetched at once to go out in this pass. Once next_block fails, finish is called and
  // null returned.
  vexa_socket_buffer* buffer = ssl_socket::get_next_outgoing_buffer();
  if (buffer || !feed_ || is_closing()) return buffer;
  std::string block;
  if (!feed_->next_block(block, kFeedBlockBytes)) {
    feed_->finish();
    return nullptr;
  }
  write_bytes(block.data(), static_cast<int>(block.size()));
  return ssl_socket::get_next_outgoing_buffer();
}

void reference_text_session::send_text(const std::string& text) {
  std::string wire;
  for (char c : text) {
    // Each LF becomes CRLF, so "a\nb" goes out as "a\r\nb".
    if (c == '\n') wire += '\r';
    wire += c;
  }
  write(wire.c_str());
}

void reference_text_session::send_garbage() {
  static const char kGarbage[] = "\xff\xfa\x18garbage\x00\x07\xff\xff;;;\xfe\xfd\r\n";
  write_bytes(kGarbage, sizeof(kGarbage) - 1);
}

void reference_text_session::hang_up(bool polite) {
  if (polite) {
    close_delayed("quit");
  } else {
    transport_failed("dropped");
  }
}

void reference_text_session::deliver_input(const char* bytes, int length) {
  // Telnet state: after 0xFF (IAC), a byte from 0xFB to 0xFE (WILL, WONT, DO, DONT) waits for its
  // option byte, and any other byte is dropped with the IAC. Only DO for option 0x3F is noted, as
  // a keepalive. Other bytes build the line, which ends at LF with one trailing CR removed.
  // Reading stops as soon as the session starts closing.
  for (int i = 0; i < length && !is_closing(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (telnet_state_ == 1) {
      telnet_state_ = (c >= 0xFB && c <= 0xFE) ? 2 : 0;
      verb_ = c;
    } else if (telnet_state_ == 2) {
      if (verb_ == 0xFD && c == 0x3F) reference_transcript::instance().add("text keepalive");
      telnet_state_ = 0;
    } else if (c == 0xFF) {
      telnet_state_ = 1;
    } else if (c == '\n') {
      if (!line_.empty() && line_.back() == '\r') line_.pop_back();
      const std::string line = line_;
      line_.clear();
      reference_transcript::instance().add("text line " + reference_transcript::escaped(line));
      world_.command(line);
    } else if (line_.size() < kLongestLine) {
      line_ += static_cast<char>(c);
    }
  }
}

void reference_text_session::note_closed(const char* reason) {
  // closed_noted_ keeps the transcript to one "text closed" line whichever close path calls first.
  if (closed_noted_) return;
  closed_noted_ = true;
  reference_transcript::instance().add(std::string("text closed ") + (reason ? reason : "(none)"));
}

void reference_text_session::do_delayed_close(const char* reason) {
  note_closed(reason);
  ssl_socket::do_delayed_close(reason);
}

void reference_text_session::do_transport_failed_close(const char* reason) {
  note_closed(reason);
  ssl_socket::do_transport_failed_close(reason);
}
