// One HTTP/1.1 message at a time, client side: builds a GET request into an
// outgoing queue, and turns the received bytes into a status line, headers
// and a body (by length, chunked, or until the peer closes), handed to a
// sink as they arrive. Nothing here touches a socket.
#pragma once

#include <cstdint>

#include "core/vexa_data_queue.h"

// What the processor tells its owner. A 0 from message_received or
// body_data marks the message failed.
class vexa_http_message_sink {
 public:
  virtual int message_received() = 0;  // status line and headers are in
  virtual int body_data(const char* data, int length) = 0;
  virtual void message_finished() = 0;
  virtual void close_connection() = 0;  // the server asked to close after this message

  virtual ~vexa_http_message_sink() = default;
};

enum http_content_type : int {
  kContentTypeNone = 0,
  kContentTypeTextPlain = 1,
  kContentTypeTextHtml = 2,
  kContentTypeFormUrlencoded = 10,
  kContentTypeXml = 11,
  kContentTypeRssXml = 12,
  kContentTypeJson = 13,
  kContentTypeOctetStream = 14,
  kContentTypeOther = 99,
};

class vexa_http_data_processor_oline {
 public:
  static constexpr int kLineChars = 5999;
  static constexpr int kReasonChars = 255;
  static constexpr int kContentTypeChars = 63;
  static constexpr int kTransferEncodingChars = 255;
  // Above this a length from the server is refused rather than believed.
  static constexpr int64_t kMaxBodyLength = int64_t{1} << 48;
  // A status line and headers beyond either bound fail the message: a
  // server that sends header lines without end is not waited for.
  static constexpr int kMaxHeaderBytes = 65536;
  static constexpr int kMaxHeaderLines = 128;

  explicit vexa_http_data_processor_oline(vexa_http_message_sink* sink) : sink_(sink) {}

  void set_force_http10(bool force) { force_http10_ = force; }
  void set_close_after_message(bool close) { close_after_message_ = close; }
  // Basic authentication; both null turns it off.
  void set_credentials(const char* user, const char* password);

  // Queues the request; 0 while a message is still in progress.
  int start_http_GET(const char* host, const char* path);
  // Copies up to n queued request bytes out; the number copied.
  int take_outgoing(void* dest, int n) { return outgoing_.read_block(dest, n); }
  int outgoing_bytes() const { return outgoing_.bytes_available(); }

  // Received bytes; 0 once the message has failed. Bytes after the end of
  // the message are ignored.
  int feed(const char* data, int length);
  // The peer closed the connection in order: a body without a length ends
  // here; any other unfinished message fails.
  void end_of_stream();
  // Ready for the next request.
  void reset();

  bool failed() const { return failed_; }
  bool message_complete() const { return complete_; }
  bool in_progress() const { return started_ && !complete_ && !failed_; }

  int http_version() const { return version_; }  // 10, 11, or 20 for anything else
  int status() const { return status_; }
  const char* reason() const { return reason_; }
  const char* content_type() const { return content_type_; }
  int content_type_code() const { return content_type_code_; }
  const char* transfer_encoding() const { return transfer_encoding_; }
  int64_t content_length() const { return content_length_; }  // -1 unknown
  bool chunked() const { return chunked_; }
  bool close_after_message() const { return close_after_message_; }
  int64_t body_bytes() const { return body_bytes_; }

 private:
  enum class stage { status_line, headers, body_by_length, chunk_size, chunk_data, chunk_end, body_until_close, done };

  void take_line_byte(char c);
  void line_complete();
  void status_line_parse(const char* line);
  void response_line_failed(const char* line);
  void header_line_parse(const char* line);
  void parse_content_length(const char* line, const char* value);
  void parse_content_type(const char* line, const char* value);
  void parse_transfer_encoding(const char* line, const char* value);
  void parse_connection(const char* line, const char* value);
  void headers_complete();
  void chunk_size_parse(const char* line);
  int body_run(const char* data, int length);
  void finish_message();
  bool in_header_block() const { return stage_ == stage::status_line || stage_ == stage::headers; }
  void header_block_too_large();
  void fail() { failed_ = true; }
  void reset_response();

  vexa_http_message_sink* sink_;
  vexa_data_queue outgoing_{0};

  char line_[kLineChars + 1] = {};
  int line_length_ = 0;
  char pending_line_end_ = 0;  // the byte that ended the last line, until its partner is seen or not

  bool force_http10_ = false;
  bool close_after_message_ = false;
  int server_version_ = 0;  // of the last response: below 11 asks for a close
  char user_[128] = {};
  char password_[128] = {};
  bool has_credentials_ = false;

  bool started_ = false;
  int header_bytes_ = 0;  // of this message's status line and headers, line ends included
  int header_lines_ = 0;
  bool complete_ = false;
  bool failed_ = false;
  stage stage_ = stage::status_line;

  int version_ = 0;
  int status_ = 0;
  char reason_[kReasonChars + 1] = {};
  char content_type_[kContentTypeChars + 1] = {};
  int content_type_code_ = kContentTypeNone;
  char transfer_encoding_[kTransferEncodingChars + 1] = {};
  int64_t content_length_ = -1;
  bool chunked_ = false;
  int64_t body_left_ = 0;  // of the whole body or of the current chunk
  int64_t body_bytes_ = 0;
};

// Appends path to out with every byte outside "!".."~", and "%", "?" and
// "#", written as "%" and two lower-case hexadecimal digits.
class vexa_string_buffer_base;
void http_percent_encode(vexa_string_buffer_base& out, const char* path);
