/*
 * Appends, copies and frees the arena's fixed blocks, finding a position's block from its high
 * bits less first_block_.
 */
#include "display/vexa_text_arena.h"

#include <algorithm>
#include <cstring>

void vexa_text_arena::append(const char* text, int length) {
  while (length > 0) {
    const uint64_t offset = size_ & kBlockMask;
    // A new block is added only when the write position starts a block past the last one held.
    if (offset == 0 && (size_ >> kBlockBits) == first_block_ + blocks_.size()) {
      // Uninitialised: every byte is written before it is read.
      blocks_.push_back(std::unique_ptr<char[]>(new char[size_t{1} << kBlockBits]));
    }
    const int room = static_cast<int>((uint64_t{1} << kBlockBits) - offset);
    const int n = std::min(room, length);
    std::memcpy(block_of(size_) + offset, text, static_cast<size_t>(n));
    size_ += static_cast<uint64_t>(n);
    text += n;
    length -= n;
  }
}

void vexa_text_arena::copy(uint64_t pos, uint64_t count, char* out) const {
  for_each_span(pos, pos + count, [&out](const char* span, size_t n) {
    std::memcpy(out, span, n);
    out += n;
  });
}

void vexa_text_arena::drop_before(uint64_t pos) {
  // A block goes only when all of it lies before pos: drop_before(65536) frees block 0,
  // drop_before(65535) keeps it.
  while (!blocks_.empty() && ((first_block_ + 1) << kBlockBits) <= pos) {
    blocks_.pop_front();
    ++first_block_;
  }
}

void vexa_text_arena::clear() {
  blocks_.clear();
  first_block_ = 0;
  size_ = 0;
}
