/*
 * Client side of one HTTP message: start_http_GET builds the request text into outgoing_, and feed
 * runs received bytes through a stage machine. Status and header bytes collect in line_ until a CR
 * or LF, and line_complete dispatches each line by stage_; body stages hand runs of bytes straight
 * to the sink through body_run. headers_complete decides how the body ends (by length, chunked, or
 * at the peer's close), and finish_message marks the message done and records the server's version
 * for the next request. reset clears everything but that version and the settings.
 */
#include "audio/vexa_http_data_processor_oline.h"

#include <cstdio>
#include <cstring>

#include "core/library_code_notify.h"
#include "core/vexa_base64.h"
#include "core/vexa_string_buffer.h"

namespace {

bool outside_plain_range(unsigned char c) { return c < '!' || c > '~' || c == '%' || c == '?' || c == '#'; }

}  // namespace

// Each byte is read unsigned so bytes above 0x7f split into two hex digits too: a space (0x20)
// becomes "%20", a "%" (0x25) becomes "%25".
void http_percent_encode(vexa_string_buffer_base& out, const char* path) {
  static const char kHex[] = "0123456789abcdef";
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(path); *p; ++p) {
    if (outside_plain_range(*p)) {
      out.append_char('%').append_char(kHex[*p >> 4]).append_char(kHex[*p & 15]);
    } else {
      out.append_char(static_cast<char>(*p));
    }
  }
}

// Either name alone turns authentication on, the other taken as empty; each is cut to 127
// characters by snprintf.
void vexa_http_data_processor_oline::set_credentials(const char* user, const char* password) {
  has_credentials_ = user || password;
  snprintf(user_, sizeof user_, "%s", user ? user : "");
  snprintf(password_, sizeof password_, "%s", password ? password : "");
}

int vexa_http_data_processor_oline::start_http_GET(const char* host, const char* path) {
  if (in_progress()) {
    library_code_notify(
        "Error in vexa_http_data_processor_oline, attempt to 'start_http_GET' without completing previous message.",
        VEXA_NOTIFY_SOFTFAIL, VEXA_MODULE_HTTP);
    return 0;
  }
  reset();
  vexa_string_buffer request;
  request.append("GET ");
  // A null or empty path asks for "/".
  http_percent_encode(request, path && *path ? path : "/");
  request.append(force_http10_ ? " HTTP/1.0\r\n" : " HTTP/1.1\r\n");
  request.append("Host: ").append(host).append("\r\n");
  request.append("Content-Length: 0\r\n");
  if (has_credentials_) {
    vexa_string_buffer pair;
    pair.append(user_).append(":").append(password_);
    request.append("Authorization: Basic ");
    base64_encode_text(request, pair.text());
    request.append("\r\n");
  }
  request.append("Accept-Encoding: identity\r\n");
  // server_version_ survives reset, so a server that answered the last request below HTTP/1.1 is
  // asked to close this time.
  if (close_after_message_ || force_http10_ || (server_version_ != 0 && server_version_ < 11)) {
    request.append("Connection: close\r\n");
  }
  request.append("\r\n");
  // The whole request is refused rather than queued cut short.
  if (request.overflowed()) {
    library_code_notify("Error in vexa_http_data_processor_oline::start_http_GET(), request too long.",
                        VEXA_NOTIFY_SOFTFAIL, VEXA_MODULE_HTTP);
    return 0;
  }
  outgoing_.add_block(request.text(), request.length());
  started_ = true;
  return 1;
}

void vexa_http_data_processor_oline::reset() {
  outgoing_.clear();
  line_length_ = 0;
  pending_line_end_ = 0;
  started_ = false;
  header_bytes_ = 0;
  header_lines_ = 0;
  complete_ = false;
  failed_ = false;
  stage_ = stage::status_line;
  reset_response();
}

void vexa_http_data_processor_oline::reset_response() {
  version_ = 0;
  status_ = 0;
  reason_[0] = 0;
  content_type_[0] = 0;
  content_type_code_ = kContentTypeNone;
  transfer_encoding_[0] = 0;
  content_length_ = -1;
  chunked_ = false;
  body_left_ = 0;
  body_bytes_ = 0;
}

int vexa_http_data_processor_oline::feed(const char* data, int length) {
  int i = 0;
  while (i < length && !failed_ && !complete_) {
    const char c = data[i];
    // The second byte of a CRLF or LFCR pair is skipped here, so it neither ends an empty line nor
    // counts as a header byte; a lone or repeated CR or LF is taken as a line end of its own.
    if (pending_line_end_) {
      const bool partner = (pending_line_end_ == '\r' && c == '\n') || (pending_line_end_ == '\n' && c == '\r');
      pending_line_end_ = 0;
      if (partner) {
        ++i;
        continue;
      }
    }
    // Body stages take a run at once; bytes body_run leaves go back through this loop, as the
    // chunk's line end or, once the message is complete, unread.
    if (stage_ == stage::body_by_length || stage_ == stage::chunk_data || stage_ == stage::body_until_close) {
      i += body_run(data + i, length - i);
    } else if (in_header_block() && ++header_bytes_ > kMaxHeaderBytes) {
      header_block_too_large();
    } else {
      take_line_byte(c);
      ++i;
    }
  }
  return failed_ ? 0 : 1;
}

void vexa_http_data_processor_oline::take_line_byte(char c) {
  if (c == '\r' || c == '\n') {
    pending_line_end_ = c;
    line_[line_length_] = 0;
    line_complete();
    line_length_ = 0;
    return;
  }
  // Bytes past kLineChars are dropped, so an overlong line is parsed cut short; line_ keeps one
  // more place for the terminating zero.
  if (line_length_ < kLineChars) line_[line_length_++] = c;
}

void vexa_http_data_processor_oline::header_block_too_large() {
  library_code_notifyf(VEXA_NOTIFY_PERR, VEXA_MODULE_HTTP,
                       "Warning in vexa_http_data_processor_oline::feed(), status line and headers longer than %d "
                       "bytes or %d lines.",
                       kMaxHeaderBytes, kMaxHeaderLines);
  fail();
}

void vexa_http_data_processor_oline::line_complete() {
  if (in_header_block() && ++header_lines_ > kMaxHeaderLines) {
    header_block_too_large();
    return;
  }
  switch (stage_) {
    case stage::status_line:
      if (line_length_ > 0) status_line_parse(line_);
      break;
    case stage::headers:
      if (line_length_ == 0) {
        headers_complete();
      } else {
        header_line_parse(line_);
      }
      break;
    case stage::chunk_size:
      chunk_size_parse(line_);
      break;
    case stage::chunk_end:
      // The bytes after a chunk's data must form an empty line; its LF is then swallowed by feed's
      // partner check.
      if (line_length_ != 0) {
        library_code_notify("Warning in vexa_http_data_processor_oline::feed(), chunk not followed by a line end.",
                            VEXA_NOTIFY_PERR, VEXA_MODULE_HTTP);
        fail();
      }
      stage_ = stage::chunk_size;
      break;
    default:
      break;
  }
}

// The body bytes of one run: up to what is left of the length or chunk.
int vexa_http_data_processor_oline::body_run(const char* data, int length) {
  int take = length;
  // Example: 10 bytes left of a chunk and 25 received: take is 10, body_left_ reaches 0 and the
  // stage moves to chunk_end.
  if (stage_ != stage::body_until_close && body_left_ < take) take = static_cast<int>(body_left_);
  if (take > 0) {
    body_bytes_ += take;
    if (!sink_->body_data(data, take)) {
      fail();
      return take;
    }
  }
  if (stage_ == stage::body_until_close) return take;
  body_left_ -= take;
  if (body_left_ > 0) return take;
  if (stage_ == stage::chunk_data) {
    stage_ = stage::chunk_end;
  } else {
    finish_message();
  }
  return take;
}

void vexa_http_data_processor_oline::chunk_size_parse(const char* line) {
  const char* p = line;
  while (*p == ' ' || *p == '\t') ++p;
  int64_t size = 0;
  int digits = 0;
  // Example: "1a;name=x" gives 1*16+10 = 26 and stops at ";", which is an accepted end.
  for (;; ++p, ++digits) {
    int value;
    if (*p >= '0' && *p <= '9') {
      value = *p - '0';
    } else if (*p >= 'a' && *p <= 'f') {
      value = *p - 'a' + 10;
    } else if (*p >= 'A' && *p <= 'F') {
      value = *p - 'A' + 10;
    } else {
      break;
    }
    size = size * 16 + value;
    // Stopping once past the bound keeps size within int64_t: at most 2^48 * 16 + 15 before the
    // check below refuses it.
    if (size > kMaxBodyLength) break;
  }
  const bool ends_well = *p == 0 || *p == ';' || *p == ' ' || *p == '\t';
  if (digits == 0 || size > kMaxBodyLength || !ends_well) {
    library_code_notifyf(VEXA_NOTIFY_PERR, VEXA_MODULE_HTTP,
                         "Warning in vexa_http_data_processor_oline::feed(), bad chunk size line '%s'.", line);
    fail();
    return;
  }
  // A zero-size chunk ends the message; trailer lines after it are never parsed, as feed stops at
  // complete_.
  if (size == 0) {
    finish_message();
    return;
  }
  body_left_ = size;
  stage_ = stage::chunk_data;
}

void vexa_http_data_processor_oline::headers_complete() {
  // 1xx, 204 and 304 carry no body whatever the headers say.
  const bool no_body_status = (status_ >= 100 && status_ < 200) || status_ == 204 || status_ == 304;
  const bool encoded = transfer_encoding_[0] && strcmp(transfer_encoding_, "identity") != 0;
  // An unknown length (-1) counts as a body; for HTTP/1.0 a transfer encoding alone does not.
  const bool has_body =
      !no_body_status && (content_length_ != 0 || (version_ > 10 && encoded));
  // The sink sees every response that reaches its blank line, bodiless ones too, and may refuse it
  // before any body byte.
  if (!sink_->message_received()) {
    fail();
    return;
  }
  if (!has_body) {
    finish_message();
    return;
  }
  if (chunked_) {
    stage_ = stage::chunk_size;
  } else if (content_length_ >= 0) {
    body_left_ = content_length_;
    stage_ = stage::body_by_length;
  } else {
    stage_ = stage::body_until_close;
  }
}

void vexa_http_data_processor_oline::finish_message() {
  stage_ = stage::done;
  complete_ = true;
  server_version_ = version_;
  sink_->message_finished();
  if (close_after_message_ && !(status_ >= 100 && status_ < 200)) sink_->close_connection();
}

void vexa_http_data_processor_oline::end_of_stream() {
  if (complete_ || failed_) return;
  // Only a body without length or chunks may end at the peer's close.
  if (stage_ == stage::body_until_close) {
    finish_message();
    return;
  }
  fail();
}
