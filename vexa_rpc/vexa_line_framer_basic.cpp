/*
 * Turns blocks into a byte stream and back. tx_store_data_block puts a header and payload into the
 * outgoing queue, which the owner drains with tx_read. Received bytes go into the incoming queue,
 * where rx_state_ moves from RX_WANT_HEADER through RX_WANT_PAYLOAD to a checked block. That block
 * is handed up either as its own array (rx_get_data_block_available then rx_take_data_block) or in
 * place through the reused scratch buffer (rx_read_data_block). Any checksum, size or allocation
 * failure leaves the receiver in RX_FAILED until reset.
 */
#include "vexa_rpc/vexa_line_framer_basic.h"

#include <new>

#include "core/library_code_notify.h"
#include "core/vexa_crc32.h"

namespace {

constexpr int kModule = VEXA_MODULE_RPC_BASIC_FRAMER;

// Least significant byte first: 0x01020304 is written as 04 03 02 01.
void put_le32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

uint32_t get_le32(const unsigned char* p) {
  return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

}  // namespace

// Neither queue has a limit (a negative limit means none).
vexa_line_framer_basic::vexa_line_framer_basic() : outgoing_(-1), incoming_(-1) {}

int vexa_line_framer_basic::tx_store_data_block(const unsigned char* data, int size) {
  // A null data pointer with a nonzero size is sent as an empty block, so the header length
  // matches what is queued.
  if (!data) size = 0;
  if (size < 0 || size > kMaxBlockSize) {
    library_code_notifyf(VEXA_NOTIFY_HARDFAIL, kModule,
                "Error in vexa_line_framer_basic::tx_store_data_block(), data frame size %d is too large.", size);
    return 0;
  }
  unsigned char header[kHeaderSize];
  put_le32(header, static_cast<uint32_t>(size));
  put_le32(header + 4, crc32(data, static_cast<size_t>(size)));
  // The header checksum covers bytes 0-7 (length and payload CRC), and only its low 16 bits are
  // stored, in bytes 8 and 9.
  const uint32_t header_crc = crc32(header, 8);
  header[8] = static_cast<unsigned char>(header_crc);
  header[9] = static_cast<unsigned char>(header_crc >> 8);
  // A queue that cannot grow stores a part only; the peer then sees a broken block.
  if (outgoing_.add_block(header, kHeaderSize) != kHeaderSize || outgoing_.add_block(data, size) != size) {
    library_code_notify("Warning in vexa_line_framer_basic::tx_store_data_block(), out of space in outgoing data queue.",
                        VEXA_NOTIFY_SOFTFAIL, kModule);
    return 0;
  }
  return 1;
}

int vexa_line_framer_basic::tx_bytes_available() const { return outgoing_.bytes_available(); }

int vexa_line_framer_basic::tx_read(unsigned char* dest, int capacity) {
  return capacity > 0 ? outgoing_.read_block(dest, capacity) : 0;
}

int vexa_line_framer_basic::rx_store_framed_bytes(const unsigned char* data, int size) {
  // Nothing more is taken after a failure, because the stream cannot be realigned to a block
  // boundary until reset.
  if (rx_state_ == RX_FAILED || !data || size <= 0) return 0;
  const int stored = incoming_.add_block(data, size);
  if (stored != size) {
    library_code_notifyf(VEXA_NOTIFY_HARDFAIL, kModule,
                "Error in vexa_line_framer_basic::rx_store_framed_bytes(), tried to store %d bytes but only stored %d.",
                size, stored);
    rx_state_ = RX_FAILED;  // the stream has a hole now
    return stored;
  }
  // Parses a header as soon as ten bytes are queued; the payload is picked up later through
  // payload_queued.
  if (rx_state_ == RX_WANT_HEADER && incoming_.bytes_available() >= kHeaderSize) rx_get_pull_frame_header();
  return stored;
}

int vexa_line_framer_basic::rx_get_pull_frame_header() {
  // Returns 0 without consuming anything when no header is due or fewer than kHeaderSize bytes are
  // queued.
  if (rx_state_ != RX_WANT_HEADER || incoming_.bytes_available() < kHeaderSize) return 0;
  unsigned char header[kHeaderSize];
  // The header leaves the queue before it is checked, so after a bad one the next bytes cannot be
  // trusted as a boundary; hence RX_FAILED below.
  incoming_.read_block(header, kHeaderSize);
  const uint32_t header_crc = crc32(header, 8);
  const unsigned char crc_low = static_cast<unsigned char>(header_crc);
  const unsigned char crc_high = static_cast<unsigned char>(header_crc >> 8);
  if (header[8] != crc_low || header[9] != crc_high) {
    library_code_notifyf(VEXA_NOTIFY_PERR, kModule,
                "Error in vexa_line_framer_basic::rx_get_pull_frame_header(), expected header checksum of 0x%02x%02x, "
                "got 0x%02x%02x instead.",
                header[8], header[9], crc_low, crc_high);
    rx_state_ = RX_FAILED;
    return 0;
  }
  const uint32_t size = get_le32(header);
  // Compared as unsigned before the cast to int, so payload_size_ always stays within
  // 0..kMaxBlockSize.
  if (size > static_cast<uint32_t>(kMaxBlockSize)) {
    library_code_notifyf(VEXA_NOTIFY_PERR, kModule,
                "Error in vexa_line_framer_basic::rx_get_pull_frame_header(), received frame size %u exceeds hardcoded "
                "max of %d.",
                size, kMaxBlockSize);
    rx_state_ = RX_FAILED;
    return 0;
  }
  payload_size_ = static_cast<int>(size);
  expected_checksum_ = get_le32(header + 4);
  rx_state_ = RX_WANT_PAYLOAD;
  return 1;
}

bool vexa_line_framer_basic::payload_queued() {
  // A header that arrived together with earlier blocks is read here, so every
  // whole block already received is handed up without waiting for more bytes.
  if (rx_state_ == RX_WANT_HEADER) rx_get_pull_frame_header();
  // For a zero-length block this is true right after its header is read.
  return rx_state_ == RX_WANT_PAYLOAD && incoming_.bytes_available() >= payload_size_;
}

bool vexa_line_framer_basic::read_checked_payload(unsigned char* dest) {
  if (payload_size_ > 0) incoming_.read_block(dest, payload_size_);
  // dest may be null when payload_size_ is 0, so neither the read nor the checksum touches it
  // then.
  const uint32_t checksum = crc32(payload_size_ > 0 ? dest : nullptr, static_cast<size_t>(payload_size_));
  if (checksum == expected_checksum_) return true;
  library_code_notifyf(VEXA_NOTIFY_PERR, kModule,
                       "Error in vexa_line_framer_basic::rx_get_data_block_available(), frame of size %d, expected "
                       "checksum of 0x%08x but got 0x%08x instead.",
                       payload_size_, expected_checksum_, checksum);
  rx_state_ = RX_FAILED;
  return false;
}

void vexa_line_framer_basic::fail_allocation() {
  library_code_notifyf(VEXA_NOTIFY_HARDFAIL, kModule,
                       "Error in vexa_line_framer_basic::rx_get_data_block_available(), unable to allocate space for "
                       "frame of size %d.",
                       payload_size_);
  rx_state_ = RX_FAILED;
}

int vexa_line_framer_basic::rx_get_data_block_available() {
  // A prepared block stays ready until it is taken; repeated calls read nothing more.
  if (rx_state_ == RX_PAYLOAD_READY) return 1;
  if (!payload_queued()) return 0;
  std::unique_ptr<unsigned char[]> payload;
  if (payload_size_ > 0) {
    // The size was checked against the maximum and the bytes are all queued,
    // so this never allocates more than the peer has really sent.
    payload.reset(new (std::nothrow) unsigned char[payload_size_]);
    if (!payload) {
      fail_allocation();
      return 0;
    }
  }
  // On a mismatch the unique_ptr frees the array and the framer is left failed.
  if (!read_checked_payload(payload.get())) return 0;
  payload_ = std::move(payload);
  rx_state_ = RX_PAYLOAD_READY;
  return 1;
}

int vexa_line_framer_basic::rx_read_data_block(const unsigned char** data, int* size) {
  if (rx_state_ == RX_PAYLOAD_READY) {
    // Made ready for taking already: its array serves as the buffer now.
    if (payload_size_ > 0) {
      // The ready array becomes the scratch buffer and the old scratch array is freed; an empty
      // ready block has no array, so scratch_ is kept.
      scratch_ = std::move(payload_);
      scratch_capacity_ = payload_size_;
    }
  } else {
    if (!payload_queued()) return 0;
    // scratch_ only grows: a 100-byte block after a 500-byte one reuses the 500-byte array.
    if (payload_size_ > scratch_capacity_) {
      scratch_.reset(new (std::nothrow) unsigned char[payload_size_]);
      // A failed allocation has already released the old buffer, so the capacity drops to 0.
      scratch_capacity_ = scratch_ ? payload_size_ : 0;
      if (!scratch_) {
        fail_allocation();
        return 0;
      }
    }
    if (!read_checked_payload(scratch_.get())) return 0;
  }
  *data = payload_size_ > 0 ? scratch_.get() : nullptr;
  *size = payload_size_;
  // *data points into scratch_, which the next rx_read_data_block may overwrite or free.
  rx_state_ = RX_WANT_HEADER;
  payload_size_ = 0;
  return 1;
}

std::unique_ptr<unsigned char[]> vexa_line_framer_basic::rx_take_data_block(int* size) {
  // Only a block prepared by rx_get_data_block_available can be taken; size may be null.
  if (rx_state_ != RX_PAYLOAD_READY) {
    if (size) *size = 0;
    return nullptr;
  }
  if (size) *size = payload_size_;
  rx_state_ = RX_WANT_HEADER;
  payload_size_ = 0;
  // Null for an empty block, since no array is made for one.
  return std::move(payload_);
}

const char* vexa_line_framer_basic::get_failure_text() const {
  // Every receive failure gives the same text, whatever its cause.
  return rx_state_ == RX_FAILED ? "receive data corruption" : nullptr;
}

// Returns to a fresh receive state but keeps scratch_ and its capacity for later blocks.
void vexa_line_framer_basic::reset() {
  outgoing_.clear();
  incoming_.clear();
  rx_state_ = RX_WANT_HEADER;
  expected_checksum_ = 0;
  payload_size_ = 0;
  payload_.reset();
}
