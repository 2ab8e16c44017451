// Frames over the line framer: each frame is two blocks, first the
// serialized vexa_proto_framer_frameinfo (the routing data), then the
// payload it describes, which may be empty.
#pragma once

#include <memory>

#include "core/vexa_string_buffer.h"
#include "vexa_rpc/vexa_line_framer_basic.h"
#include "vexa_rpc/vexa_proto_framer_frameinfo.pb.h"

class vexa_proto_framer {
 public:
  using frame_info = vexa_rpc::vexa_proto_framer_frameinfo;

  vexa_proto_framer();
  vexa_proto_framer(const vexa_proto_framer&) = delete;
  vexa_proto_framer& operator=(const vexa_proto_framer&) = delete;

  // Queues one frame; 1 queued, 0 refused. The caller keeps its arguments.
  int tx_send_block(const frame_info& info, const unsigned char* payload, int size);
  // Received bytes, passed down to the line framer; the count stored.
  int rx_store_framed_bytes(const unsigned char* data, int size);
  // True when a whole frame (frame info and payload) is held.
  bool rx_get_block_available();
  // Hands the held frame over (the payload is null when it is empty); 1 when
  // there was one.
  int rx_take_frame(std::unique_ptr<frame_info>* info, std::unique_ptr<unsigned char[]>* payload, int* size);
  // A frame info the caller is done with; the next frame is parsed into it,
  // which spares the heap an object and its strings per frame.
  void rx_recycle_frame_info(std::unique_ptr<frame_info> info) { spare_info_ = std::move(info); }

  // The reason this framer failed, or null while it is healthy.
  const char* get_failure_text();
  bool has_failed() const { return failure_text_.length() > 0 || line_framer_.get_failure_text(); }
  void reset();

  vexa_line_framer_basic& line_framer() { return line_framer_; }
  const vexa_line_framer_basic& line_framer() const { return line_framer_; }

 private:
  // Sets the failure text to prefix and the line framer's text, and logs it.
  void fail_with_line_framer(const char* prefix, const char* log_prefix, int flags);

  vexa_line_framer_basic line_framer_;
  vexa_string_buffer failure_text_;
  std::unique_ptr<frame_info> info_;
  std::unique_ptr<frame_info> spare_info_;
  std::unique_ptr<unsigned char[]> payload_;
  int payload_size_ = 0;
  bool payload_held_ = false;
};
