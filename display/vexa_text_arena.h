// The scrollback's characters, one after another in fixed blocks: growing
// never copies or over-allocates, and a position stays valid until clear().
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class vexa_text_arena {
 public:
  void append(const char* text, int length);
  char at(uint64_t pos) const { return blocks_[pos >> kBlockBits][pos & kBlockMask]; }
  // Copies count characters from pos into out.
  void copy(uint64_t pos, uint64_t count, char* out) const;
  uint64_t size() const { return size_; }
  void clear();
  size_t bytes_held() const { return blocks_.size() << kBlockBits; }

 private:
  static constexpr int kBlockBits = 16;
  static constexpr uint64_t kBlockMask = (uint64_t{1} << kBlockBits) - 1;

  std::vector<std::unique_ptr<char[]>> blocks_;
  uint64_t size_ = 0;
};
