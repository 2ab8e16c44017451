// The scrollback's characters, one after another in fixed blocks: growing
// never copies or over-allocates, and a position stays valid until clear()
// or until the text before it is dropped. Positions count from the first
// character ever appended, so dropping old text moves no position.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

class vexa_text_arena {
 public:
  void append(const char* text, int length);
  char at(uint64_t pos) const { return block_of(pos)[pos & kBlockMask]; }
  // Copies count characters from pos into out.
  void copy(uint64_t pos, uint64_t count, char* out) const;
  // Hands the characters in [from, to) over as the contiguous pieces they
  // are stored in, oldest first: a scan reads whole blocks, not characters.
  template <typename Visit>
  void for_each_span(uint64_t from, uint64_t to, Visit&& visit) const {
    while (from < to) {
      const uint64_t offset = from & kBlockMask;
      const uint64_t n = std::min(to - from, (uint64_t{1} << kBlockBits) - offset);
      visit(block_of(from) + offset, static_cast<size_t>(n));
      from += n;
    }
  }
  // One past the last character.
  uint64_t size() const { return size_; }
  // The first character still held.
  uint64_t first() const { return first_block_ << kBlockBits; }
  // Frees the blocks that hold only characters before pos.
  void drop_before(uint64_t pos);
  void clear();
  size_t bytes_held() const { return blocks_.size() << kBlockBits; }

 private:
  static constexpr int kBlockBits = 16;
  static constexpr uint64_t kBlockMask = (uint64_t{1} << kBlockBits) - 1;

  const char* block_of(uint64_t pos) const { return blocks_[(pos >> kBlockBits) - first_block_].get(); }
  char* block_of(uint64_t pos) { return blocks_[(pos >> kBlockBits) - first_block_].get(); }

  std::deque<std::unique_ptr<char[]>> blocks_;
  uint64_t first_block_ = 0;  // the number of the block at the front
  uint64_t size_ = 0;
};
