// A small blocking HTTP/1.1 client for one GET at a time over its own
// vexa_tcp_socket (plain, or TLS checked as the game connections are). The
// body goes to a file or to a data callback as it arrives. Runs on the
// thread that calls download(); nothing is shared with other threads but
// the log and an optional stop flag.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>

#include "audio/vexa_http_data_processor_oline.h"
#include "core/vexa_string_buffer.h"
#include "net/vexa_tcp_socket.h"

class vexa_http_downloader : private vexa_http_message_sink {
 public:
  using progress_callback = void (*)(void* user, int64_t received, int64_t expected);
  using data_callback = int (*)(void* user, const char* data, int length);  // 1 go on, 0 stop

  static constexpr int kConnectWaitMs = 5000;
  static constexpr int kWriteWaitMs = 5000;
  static constexpr int kPieceBytes = 8192;  // request text per write
  // Received bytes per read: larger reads keep loopback and LAN downloads
  // near the rate of curl (8192 gave half of it).
  static constexpr int kReadBytes = 65536;
  // A server that sends nothing for this long has failed the download.
  static constexpr int kStallLimitMs = 60000;
  // And the whole request, however the bytes trickle in, may take no longer
  // than its body needs at the slowest rate worth waiting for, and never
  // less than the floor (the body's size: the announced length, else the
  // body limit; with neither, the floor holds until the headers are in).
  static constexpr int64_t kTimeLimitFloorMs = 60000;
  static constexpr int64_t kSlowestBytesPerSecond = 32768;

  vexa_http_downloader() = default;
  ~vexa_http_downloader();
  vexa_http_downloader(const vexa_http_downloader&) = delete;
  vexa_http_downloader& operator=(const vexa_http_downloader&) = delete;

  // Where to connect: the name is looked up through the name cache and, over
  // TLS, checked against the server's certificate. 1, or 0 for a null host.
  int set_connection(const char* host, int port, int use_ssl);
  void set_progress_callback(progress_callback callback) { progress_ = callback; }
  // With a data callback set, download() takes no file name.
  void set_data_callback(data_callback callback) { data_ = callback; }
  void set_user(void* user) { user_ = user; }
  // The most body bytes a download may bring (negative: no bound); a
  // response that announces or sends more fails.
  void set_body_limit(int64_t bytes) { body_limit_ = bytes; }
  // Checked between reads: once set, the download stops and fails.
  void set_stop_flag(const std::atomic<bool>* stop) { stop_ = stop; }
  void set_stall_limit_ms(int ms) { stall_limit_ms_ = ms; }
  void set_time_limit(int64_t floor_ms, int64_t slowest_bytes_per_second) {
    time_limit_floor_ms_ = floor_ms;
    slowest_bytes_per_second_ = slowest_bytes_per_second;
  }
  // How long a request whose body has this many bytes (negative: not
  // known) may take.
  int64_t time_limit_ms(int64_t body_bytes) const;

  // GET path from the server named by set_connection, with host in the
  // request's "Host:" line. 1 only when a 200 response arrived to its end;
  // 0 on any failure (reported). The file is written only for a 200 reply.
  int download(const char* host, const char* path, const char* destination_file);

  int64_t received() const { return received_; }
  int64_t expected() const { return expected_; }

 private:
  int message_received() override;
  int body_data(const char* data, int length) override;
  void message_finished() override;
  void close_connection() override;

  int connect();
  int send_request();
  int receive_response();
  int read_failed();
  bool past_deadline();
  void close_output();
  bool stop_requested() const { return stop_ && stop_->load(); }

  bool use_ssl_ = false;
  int port_ = 80;
  char host_[256] = {};
  vexa_string_buffer destination_;
  vexa_tcp_socket socket_;
  int64_t expected_ = -1;
  int64_t received_ = 0;
  int64_t body_limit_ = -1;
  progress_callback progress_ = nullptr;
  data_callback data_ = nullptr;
  void* user_ = nullptr;
  FILE* output_ = nullptr;
  bool write_failed_ = false;  // the file could not be flushed at its close
  bool created_file_ = false;
  bool keep_file_ = false;
  vexa_http_data_processor_oline* processor_ = nullptr;
  const std::atomic<bool>* stop_ = nullptr;
  int stall_limit_ms_ = kStallLimitMs;
  int64_t time_limit_floor_ms_ = kTimeLimitFloorMs;
  int64_t slowest_bytes_per_second_ = kSlowestBytesPerSecond;
  int64_t started_ms_ = 0;
  int64_t deadline_ms_ = 0;
};
