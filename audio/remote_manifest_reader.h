// The server's compressed file list, read as it arrives: inflated (gzip or
// zlib header) up to the end of the compressed stream, cut into lines and
// parsed into a manifest list. Bounded: the inflated text, the line length
// and the number of entries are capped, and a line that lists a file larger
// than a sound file may be is refused (the rest of the list stands).
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>

#include "audio/kfu_file_manifest_list.h"

class vexa_http_downloader;

class remote_manifest_reader {
 public:
  static constexpr int64_t kMaxInflatedBytes = int64_t{64} << 20;
  static constexpr int kMaxEntries = 200000;
  static constexpr size_t kMaxLineChars = 5999;
  static constexpr int64_t kMaxFileBytes = int64_t{64} << 20;

  explicit remote_manifest_reader(kfu_file_manifest_list* out);
  ~remote_manifest_reader();
  remote_manifest_reader(const remote_manifest_reader&) = delete;
  remote_manifest_reader& operator=(const remote_manifest_reader&) = delete;

  // Compressed bytes; 0 once the list has failed (out is then empty).
  int feed(const char* data, int length);
  // After the last byte: the last line without a newline is parsed, and the
  // compressed stream must have ended. The number of entries, or -1.
  int finish();

 private:
  int take_text(const char* text, size_t length);
  int take_line();
  int fail();

  kfu_file_manifest_list* out_;
  z_stream stream_{};
  bool inflater_ready_ = false;
  bool stream_ended_ = false;
  bool failed_ = false;
  int64_t inflated_ = 0;
  std::string line_;
};

// Fetches root + "/" + list_name with the downloader (already connected to
// its server) into out; the number of entries, or -1.
int http_fetch_remote_manifest_data(vexa_http_downloader& downloader, const char* host, const std::string& path,
                                    kfu_file_manifest_list* out);
