// Arbitrary bytes as a server's response: fed whole and again one byte at a
// time, the processor must reach the same end with the same body, never
// hand on more body than the length it read, and count what it handed on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "audio/vexa_http_data_processor_oline.h"
#include "core/vexa_log.h"

namespace {

class collecting_sink : public vexa_http_message_sink {
 public:
  int message_received() override {
    ++received;
    return 1;
  }
  int body_data(const char* data, int length) override {
    if (length <= 0) abort();
    body.append(data, static_cast<size_t>(length));
    return 1;
  }
  void message_finished() override { ++finished; }
  void close_connection() override {}
  int received = 0;
  int finished = 0;
  std::string body;
};

struct outcome {
  bool failed;
  bool complete;
  std::string body;
  int finished;
};

outcome run(const uint8_t* data, size_t size, size_t piece, bool close_at_end) {
  collecting_sink sink;
  vexa_http_data_processor_oline processor(&sink);
  processor.start_http_GET("fuzz.example", "/x");
  for (size_t at = 0; at < size; at += piece) {
    const size_t n = size - at < piece ? size - at : piece;
    processor.feed(reinterpret_cast<const char*>(data) + at, static_cast<int>(n));
  }
  if (close_at_end) processor.end_of_stream();
  if (processor.body_bytes() != static_cast<int64_t>(sink.body.size())) abort();
  if (processor.content_length() >= 0 && !processor.chunked() &&
      static_cast<int64_t>(sink.body.size()) > processor.content_length()) {
    abort();
  }
  if (sink.finished > 1 || sink.received > 1) abort();
  if (processor.message_complete() && sink.finished != 1) abort();
  return {processor.failed(), processor.message_complete(), sink.body, sink.finished};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  log_level = 0;
  const bool close_at_end = size > 0 && (data[0] & 1);
  const outcome whole = run(data, size, size > 0 ? size : 1, close_at_end);
  const outcome bytes = run(data, size, 1, close_at_end);
  if (whole.failed != bytes.failed || whole.complete != bytes.complete || whole.body != bytes.body) abort();
  return 0;
}
