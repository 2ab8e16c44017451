/*
 * Sends and receives frames as pairs of line-framer blocks. tx_send_block serializes the frame
 * info and queues it, then the payload, as two blocks. On receive, rx_get_block_available parses
 * the info block in place through rx_read_data_block, then takes the next block as the payload
 * array; rx_take_frame hands both over and clears the held state. The first parse or lower-layer
 * failure is kept in failure_text_, after which no frame is given out until reset.
 */
#include "vexa_rpc/vexa_proto_framer.h"

#include <new>

#include "core/library_code_notify.h"

namespace {

constexpr int kModule = VEXA_MODULE_RPC_PROTO_FRAMER;

}  // namespace

vexa_proto_framer::vexa_proto_framer() { failure_text_.set_quiet(1); }

int vexa_proto_framer::tx_send_block(const frame_info& info, const unsigned char* payload, int size) {
  if (size < 0 || size > vexa_line_framer_basic::kMaxBlockSize) {
    library_code_notifyf(VEXA_NOTIFY_HARDFAIL, kModule, "Error in vexa_proto_framer::tx_send_block(), data frame size %d is too large.",
                size);
    return 0;
  }
  const size_t info_size = info.ByteSizeLong();
  if (info_size > static_cast<size_t>(vexa_line_framer_basic::kMaxBlockSize)) {
    library_code_notifyf(VEXA_NOTIFY_HARDFAIL, kModule,
                "Error in vexa_proto_framer::tx_send_block(), proto frame size %zu is too large.", info_size);
    return 0;
  }
  const int info_length = static_cast<int>(info_size);
  // At least one byte is allocated, so an empty frame info still has an array to serialize into.
  std::unique_ptr<unsigned char[]> info_bytes(new (std::nothrow) unsigned char[info_size > 0 ? info_size : 1]);
  if (!info_bytes || !info.SerializeToArray(info_bytes.get(), info_length)) {
    library_code_notify("Error in vexa_proto_framer::tx_send_block(), proto serialize failed?", VEXA_NOTIFY_SANITY,
                        kModule);
    return 0;
  }
  // Half a frame on the wire breaks the stream for good, so a refused block
  // fails the framer.
  if (!line_framer_.tx_store_data_block(info_bytes.get(), info_length) ||
      !line_framer_.tx_store_data_block(payload, size)) {
    fail_with_line_framer("can't store data to framer", "Error in vexa_proto_framer::tx_send_block() 1, ",
                          VEXA_NOTIFY_HARDFAIL);
    return 0;
  }
  return 1;
}

int vexa_proto_framer::rx_store_framed_bytes(const unsigned char* data, int size) {
  const int stored = line_framer_.rx_store_framed_bytes(data, size);
  const char* lower = line_framer_.get_failure_text();
  // Only the first failure is recorded; later calls keep the earlier text.
  if (lower && failure_text_.length() == 0) {
    failure_text_.append(lower);
    library_code_notifyf(VEXA_NOTIFY_PERR, kModule, "Error in vexa_proto_framer::rx_store_framed_bytes(), lower layer failed - %s",
                lower);
  }
  return stored;
}

bool vexa_proto_framer::rx_get_block_available() {
  if (failure_text_.length() > 0) return false;
  // The info block and its payload block are gathered in two stages, so a payload that has not yet
  // arrived leaves the parsed info held for the next call.
  if (!info_) {
    const unsigned char* bytes = nullptr;
    int size = 0;
    // The info is parsed straight from the line framer's scratch buffer, which a later receive
    // call may reuse, so the bytes are used only here.
    if (line_framer_.rx_read_data_block(&bytes, &size)) {
      std::unique_ptr<frame_info> info = std::move(spare_info_);
      // An allocation failure leaves info null, which is reported below as a parse failure.
      if (!info) info.reset(new (std::nothrow) frame_info);
      // Parsing clears the message first: nothing of a recycled frame remains.
      if (!info || !info->ParseFromArray(bytes, size)) {
        failure_text_.append("proto parse failed");
        library_code_notify("Error in vexa_proto_framer::rx_get_block_available(), proto parse failed", VEXA_NOTIFY_PERR,
                            kModule);
        return false;
      }
      info_ = std::move(info);
    } else if (line_framer_.get_failure_text()) {
      fail_with_line_framer("block unframer failure 1", "Error in vexa_proto_framer::rx_get_block_available() 1, ",
                          VEXA_NOTIFY_PERR);
      return false;
    } else {
      return false;
    }
  }
  // A payload already taken from the line framer waits here for rx_take_frame.
  if (payload_held_) return true;
  if (line_framer_.rx_get_data_block_available()) {
    // An empty payload arrives as a null array with size 0.
    payload_ = line_framer_.rx_take_data_block(&payload_size_);
    payload_held_ = true;
    return true;
  }
  if (line_framer_.get_failure_text()) {
    fail_with_line_framer("block unframer failure 2", "Error in vexa_proto_framer::rx_get_block_available() 2, ",
                          VEXA_NOTIFY_PERR);
  }
  return false;
}

int vexa_proto_framer::rx_take_frame(std::unique_ptr<frame_info>* info, std::unique_ptr<unsigned char[]>* payload,
                                     int* size) {
  // Both parts must be held; a frame info alone gives 0.
  if (!info_ || !payload_held_) return 0;
  *info = std::move(info_);
  *payload = std::move(payload_);
  *size = payload_size_;
  // info_ is null after the move, so the next rx_get_block_available starts on a new info block.
  payload_size_ = 0;
  payload_held_ = false;
  return 1;
}

const char* vexa_proto_framer::get_failure_text() {
  if (failure_text_.length() > 0) return failure_text_.text();
  // Lower-layer text reaching this point is a failure this layer never recorded, so it is logged
  // as a sanity fault.
  const char* lower = line_framer_.get_failure_text();
  if (lower) {
    library_code_notifyf(VEXA_NOTIFY_SANITY, kModule,
                "Error in vexa_proto_framer(), no failure reason set, but underlying framer failed with '%s'.", lower);
  }
  return lower;
}

void vexa_proto_framer::reset() {
  line_framer_.reset();
  failure_text_.clear();
  info_.reset();
  payload_.reset();
  payload_size_ = 0;
  payload_held_ = false;
}

void vexa_proto_framer::fail_with_line_framer(const char* prefix, const char* log_prefix, int flags) {
  const char* lower = line_framer_.get_failure_text();
  // Replaces any earlier text, unlike rx_store_framed_bytes, which keeps the first.
  failure_text_.clear();
  failure_text_.append(prefix);
  if (lower) failure_text_.append(" - ").append(lower);
  library_code_notifyf(flags, kModule, "%s%s", log_prefix, failure_text_.text());
}
