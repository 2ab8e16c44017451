// Length-and-checksum blocks over two byte queues: the lowest layer of an
// RPC channel. A block on the wire is a 10-byte header (payload length and
// CRC-32 of the payload, both little-endian 32-bit, then the low 16 bits of
// the CRC-32 of those eight bytes) followed by the payload.
#pragma once

#include <cstdint>
#include <memory>

#include "core/vexa_data_queue.h"

class vexa_line_framer_basic {
 public:
  static constexpr int kHeaderSize = 10;
  static constexpr int kMaxBlockSize = 4000000;

  vexa_line_framer_basic();
  vexa_line_framer_basic(const vexa_line_framer_basic&) = delete;
  vexa_line_framer_basic& operator=(const vexa_line_framer_basic&) = delete;

  // Queues one block for sending; 1 stored, 0 refused. A null data pointer
  // counts as size 0.
  int tx_store_data_block(const unsigned char* data, int size);
  int tx_bytes_available() const;
  int tx_read(unsigned char* dest, int capacity);  // bytes copied out

  // Bytes received from the peer; the count stored.
  int rx_store_framed_bytes(const unsigned char* data, int size);
  // Reads the next header from the incoming queue; 1 when it is valid.
  int rx_get_pull_frame_header();
  // 1 when a whole, checked block is ready to be taken.
  int rx_get_data_block_available();
  // Hands the ready block to the caller (null for an empty block) with its size.
  std::unique_ptr<unsigned char[]> rx_take_data_block(int* size);
  // For a block the caller only reads: the next whole, checked block stays in
  // the framer's own buffer, valid until the next receive call, so no array
  // is made for it. 1 with the block, 0 when none is whole yet (or failed).
  int rx_read_data_block(const unsigned char** data, int* size);

  // "receive data corruption" once receiving has failed, else null.
  const char* get_failure_text() const;
  void reset();

 private:
  enum rx_state { RX_FAILED = 0, RX_WANT_HEADER = 1, RX_WANT_PAYLOAD = 2, RX_PAYLOAD_READY = 3 };

  // Reads a header that is due; true when the whole payload is queued.
  bool payload_queued();
  // Moves the payload from the queue into dest and checks it; false (the
  // framer failed) on a checksum mismatch.
  bool read_checked_payload(unsigned char* dest);
  void fail_allocation();

  vexa_data_queue outgoing_;
  vexa_data_queue incoming_;
  int rx_state_ = RX_WANT_HEADER;
  uint32_t expected_checksum_ = 0;
  int payload_size_ = 0;
  std::unique_ptr<unsigned char[]> payload_;
  // The buffer of rx_read_data_block, kept from block to block.
  std::unique_ptr<unsigned char[]> scratch_;
  int scratch_capacity_ = 0;
};
