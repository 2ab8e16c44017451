#include "display/vexa_text_arena.h"

#include <algorithm>
#include <cstring>

void vexa_text_arena::append(const char* text, int length) {
  while (length > 0) {
    const uint64_t offset = size_ & kBlockMask;
    if (offset == 0 && (size_ >> kBlockBits) == blocks_.size()) {
      blocks_.push_back(std::make_unique<char[]>(size_t{1} << kBlockBits));
    }
    const int room = static_cast<int>((uint64_t{1} << kBlockBits) - offset);
    const int n = std::min(room, length);
    std::memcpy(&blocks_[size_ >> kBlockBits][offset], text, static_cast<size_t>(n));
    size_ += static_cast<uint64_t>(n);
    text += n;
    length -= n;
  }
}

void vexa_text_arena::copy(uint64_t pos, uint64_t count, char* out) const {
  while (count > 0) {
    const uint64_t offset = pos & kBlockMask;
    const uint64_t n = std::min(count, (uint64_t{1} << kBlockBits) - offset);
    std::memcpy(out, &blocks_[pos >> kBlockBits][offset], static_cast<size_t>(n));
    out += n;
    pos += n;
    count -= n;
  }
}

void vexa_text_arena::clear() {
  blocks_.clear();
  size_ = 0;
}
