/*
 * Runs one blocking GET: download resets the per-request state, builds a data processor on its own
 * stack and points processor_ at it, then connect, send_request and receive_response run in turn,
 * each skipped after a failure. The processor calls back into the private sink methods:
 * message_received checks the status and body limit, sets the deadline and opens the output file;
 * body_data writes or forwards each run; message_finished closes the file. A failed download
 * removes a file it created unless read_failed judged the file whole.
 */
#include "audio/vexa_http_downloader.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <vector>

#include "core/library_code_notify.h"
#include "core/vexa_files.h"
#include "net/dns_lookup.h"

namespace {

void misuse(const char* text) { library_code_notify(text, VEXA_NOTIFY_SANITY, VEXA_MODULE_HTTP_DOWNLOAD); }
void warn(const char* text) { library_code_notify(text, VEXA_NOTIFY_SOFTFAIL, VEXA_MODULE_HTTP_DOWNLOAD); }

// Reads wait this long at a time, so that a stop flag is seen soon.
constexpr int kReadSliceMs = 250;

int64_t steady_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Used when neither an announced length nor a body limit bounds the body, so only the stall limit
// applies.
constexpr int64_t kNoDeadline = std::numeric_limits<int64_t>::max();

}  // namespace

vexa_http_downloader::~vexa_http_downloader() {
  close_output();
  socket_.close();
}

int vexa_http_downloader::set_connection(const char* host, int port, int use_ssl) {
  if (!host) {
    misuse("Error in vexa_http_downloader::set_connection(), NULL host name.");
    return 0;
  }
  snprintf(host_, sizeof host_, "%s", host);
  port_ = port;
  use_ssl_ = use_ssl != 0;
  return 1;
}

int64_t vexa_http_downloader::time_limit_ms(int64_t body_bytes) const {
  if (body_bytes < 0 || slowest_bytes_per_second_ <= 0) return time_limit_floor_ms_;
  if (body_bytes > kNoDeadline / 2000) return kNoDeadline / 2;  // beyond any real size; no overflow below
  // Example with the defaults: 10,485,760 bytes at 32,768 bytes per second is 320,000 ms;
  // 1,048,576 bytes gives 32,000 ms, below the floor, so 60,000.
  return std::max(time_limit_floor_ms_, body_bytes * 1000 / slowest_bytes_per_second_);
}

bool vexa_http_downloader::past_deadline() {
  if (steady_ms() < deadline_ms_) return false;
  library_code_notifyf(VEXA_NOTIFY_SOFTFAIL, VEXA_MODULE_HTTP_DOWNLOAD,
                       "Error in vexa_http_downloader::download(), the server took longer than the %.1f seconds "
                       "the request may take.",
                       static_cast<double>(deadline_ms_ - started_ms_) / 1000.0);
  return true;
}

int vexa_http_downloader::download(const char* host, const char* path, const char* destination_file) {
  if (!host) {
    misuse("Error in vexa_http_downloader::download(), NULL host.");
    return 0;
  }
  if (!path) {
    misuse("Error in vexa_http_downloader::download(), NULL path.");
    return 0;
  }
  // Exactly one of a file name or a data callback must be given.
  if (destination_file && data_) {
    misuse("Error in vexa_http_downloader::download(), attempt to do file based download after setting data callback.");
    return 0;
  }
  if (!destination_file && !data_) {
    misuse("Error in vexa_http_downloader::download(), NULL destination file name and NULL download data callback.");
    return 0;
  }
  destination_.clear();
  if (destination_file) destination_.append(destination_file);
  expected_ = -1;
  received_ = 0;
  write_failed_ = false;
  created_file_ = false;
  keep_file_ = false;
  started_ms_ = steady_ms();
  // A first deadline from the body limit alone (a negative limit gives the floor);
  // message_received replaces it once the headers are in.
  deadline_ms_ = started_ms_ + time_limit_ms(body_limit_);

  vexa_http_data_processor_oline processor(this);
  // With this set, the request carries "Connection: close" and the processor calls
  // close_connection after the final response.
  processor.set_close_after_message(true);
  // processor_ points at a local; it is cleared below before processor goes out of scope, so the
  // sink methods can use it only inside download.
  processor_ = &processor;
  int ok = connect();
  if (ok && !processor.start_http_GET(host, path)) {
    warn("Error in vexa_http_downloader::download(), unable to start HTTP GET?");
    ok = 0;
  }
  if (ok) ok = send_request();
  if (ok) ok = receive_response();
  // Closed here as well, since a failure can leave the file open; close_output does nothing when
  // it is already closed.
  close_output();
  // Half a file is worth nothing; a failed read that got every byte keeps its file.
  if (!ok && created_file_ && !keep_file_) remove_file(destination_.text());
  socket_.close();
  processor_ = nullptr;
  return ok;
}

int vexa_http_downloader::connect() {
  in_addr address{};
  if (use_ssl_) {
    socket_.enable_ssl();
  } else {
    socket_.disable_ssl();
  }
  // The name is passed to the socket only when host_ is not an address written as text.
  socket_.set_server_name(is_ip_text(host_) ? nullptr : host_);
  if (!host_[0] || dns_lookup(host_, &address) != kDnsOk ||
      socket_.start_nonblocking_connect(address, port_, kConnectWaitMs) != 1) {
    library_code_notify("Error in vexa_http_downloader::download(), connect failed.", VEXA_NOTIFY_PWARN,
                        VEXA_MODULE_HTTP_DOWNLOAD);
    return 0;
  }
  return 1;
}

int vexa_http_downloader::send_request() {
  char piece[kPieceBytes];
  int64_t last_progress = steady_ms();
  while (processor_->outgoing_bytes() > 0) {
    const int n = processor_->take_outgoing(piece, sizeof piece);
    int sent = 0;
    while (sent < n) {
      const int r = socket_.nonblocking_write(piece + sent, n - sent, kWriteWaitMs);
      // Only a write that moved bytes resets the stall clock; a zero return adds nothing to sent.
      if (r > 0) last_progress = steady_ms();
      if (r < 0 || stop_requested() || steady_ms() - last_progress >= stall_limit_ms_ || past_deadline()) {
        warn("Error in vexa_http_downloader::download(), blocking write failed.");
        return 0;
      }
      sent += r;
    }
  }
  return 1;
}

int vexa_http_downloader::receive_response() {
  std::vector<char> buffer(kReadBytes);
  char* piece = buffer.data();
  int64_t last_byte = steady_ms();
  while (!processor_->message_complete()) {
    if (stop_requested()) {
      warn("Error in vexa_http_downloader::download(), stopped.");
      return 0;
    }
    // The loop treats 0 as a 250 ms slice with no data, so the stop flag and deadline are
    // rechecked, and a negative value with no receive error as the peer's orderly close.
    const int r = socket_.nonblocking_read(piece, kReadBytes, kReadSliceMs);
    if (past_deadline()) return 0;
    if (r == 0) {
      if (steady_ms() - last_byte >= stall_limit_ms_) {
        warn("Error in vexa_http_downloader::download(), no data from the server for too long.");
        return 0;
      }
      continue;
    }
    if (r < 0) {
      if (socket_.last_receive_error() != 0) return read_failed();
      processor_->end_of_stream();
      break;
    }
    last_byte = steady_ms();
    if (!processor_->feed(piece, r)) {
      warn("Error in vexa_http_downloader::download(), http data fetch failed.");
      return 0;
    }
  }
  // A close before the message's end leaves it incomplete, whether or not end_of_stream marked it
  // failed.
  if (!processor_->message_complete() || processor_->failed()) {
    warn("Error in vexa_http_downloader::download(), connection closed before the end of the message.");
    return 0;
  }
  // write_failed_ is already set by now: a complete message went through finish_message, whose
  // message_finished closed the file.
  return processor_->status() == 200 && !write_failed_ ? 1 : 0;
}

int vexa_http_downloader::read_failed() {
  // received_ is never negative, so an unknown length (-1) never counts as all.
  const bool all = received_ == expected_;
  if (data_) {
    warn(all ? "Error in vexa_http_downloader::download(), blocking read failed but all data received."
             : "Error in vexa_http_downloader::download(), blocking read failed, not all bytes read.");
    return 0;
  }
  // Even a whole file returns 0; keep_file_ only stops download from deleting it.
  if (all) {
    warn("Error in vexa_http_downloader::download(), blocking read failed but file seems ok.  Keeping file.");
    keep_file_ = true;
    return 0;
  }
  warn("Error in vexa_http_downloader::download(), blocking read failed, unknown file state.  Deleting file.");
  return 0;
}

int vexa_http_downloader::message_received() {
  const int status = processor_->status();
  if (data_) {
    // Error replies are refused before any file is opened, so their bodies are never written.
    if (status != 200) {
      warn("Warning in vexa_http_downloader::callback_message_received(), download failed in callback mode.");
      return 0;
    }
  } else if (destination_.length() == 0) {
    misuse(
        "Error in vexa_http_downloader::callback_message_received(), NULL destination file name and NULL download "
        "data callback.");
    return 0;
  } else if (status != 200) {
    library_code_notifyf(VEXA_NOTIFY_SOFTFAIL, VEXA_MODULE_HTTP_DOWNLOAD,
                         "Warning in vexa_http_downloader::callback_message_received(), download failed for file "
                         "'%s'.  Aborting download.",
                         destination_.text());
    return 0;
  }
  received_ = 0;
  expected_ = processor_->content_length();
  if (body_limit_ >= 0 && expected_ > body_limit_) {
    library_code_notifyf(VEXA_NOTIFY_SOFTFAIL, VEXA_MODULE_HTTP_DOWNLOAD,
                         "Warning in vexa_http_downloader::callback_message_received(), the server announced %lld "
                         "bytes where at most %lld were expected.",
                         static_cast<long long>(expected_), static_cast<long long>(body_limit_));
    return 0;
  }
  // Deadline from the announced length, else the body limit; with neither, none. It is measured
  // from started_ms_, so time spent before the headers counts against it.
  const int64_t body_bytes = expected_ >= 0 ? expected_ : body_limit_;
  deadline_ms_ = body_bytes >= 0 ? started_ms_ + time_limit_ms(body_bytes) : kNoDeadline;
  if (data_) return 1;
  output_ = fopen(destination_.text(), "wb");
  // Recorded so that a failed download removes only a file this request created.
  created_file_ = output_ != nullptr;
  if (!output_) {
    library_code_notifyf(VEXA_NOTIFY_SOFTFAIL, VEXA_MODULE_HTTP_DOWNLOAD,
                         "Warning in vexa_http_downloader::callback_message_received(), unable to open output file "
                         "'%s'.  Aborting download.",
                         destination_.text());
    return 0;
  }
  return 1;
}

int vexa_http_downloader::body_data(const char* data, int length) {
  // Checked before writing, so no byte past the limit reaches the file or the callback.
  if (body_limit_ >= 0 && received_ + length > body_limit_) {
    warn("Warning in vexa_http_downloader::callback_content_data_received(), more data than expected.  Bailing.");
    return 0;
  }
  // The first run reports 0 of expected before any bytes are counted.
  if (received_ == 0 && progress_) progress_(user_, 0, expected_);
  if (data_) {
    if (!data_(user_, data, length)) return 0;
  } else if (!output_ || fwrite(data, 1, static_cast<size_t>(length), output_) != static_cast<size_t>(length)) {
    warn("Warning in vexa_http_downloader::callback_content_data_received(), unable to write all data to disk.  "
         "Bailing.");
    return 0;
  }
  received_ += length;
  if (progress_) progress_(user_, received_, expected_);
  return 1;
}

void vexa_http_downloader::message_finished() { close_output(); }

// Called after each final response, since download sets close-after-message; download closes the
// socket again at its end.
void vexa_http_downloader::close_connection() { socket_.close(); }

void vexa_http_downloader::close_output() {
  if (!output_) return;
  if (fclose(output_) != 0) {
    warn("Warning in vexa_http_downloader::close_output(), unable to write all data to disk.");
    // Only a failed close marks the file bad; receive_response then returns 0 even for a complete
    // 200 reply.
    write_failed_ = true;
  }
  output_ = nullptr;
}
