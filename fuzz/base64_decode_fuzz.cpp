// Arbitrary text decoded into small and large buffers: nothing is written
// past the room given, and the result is the one the room rule gives: each
// character before the first "=" yields six bits, and one that arrives when
// the buffer is already full makes the result 0.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "core/vexa_base64.h"

namespace {

void check_decode(const std::string& text, int size) {
  // Exactly `size` bytes on the heap, so that any write past them is caught.
  std::unique_ptr<uint8_t[]> dest(new uint8_t[size > 0 ? static_cast<size_t>(size) : 1]);
  const int written = base64_decode(dest.get(), size, text.c_str());
  if (written < 0 || written > size) abort();
  const size_t chars = std::min(text.find('='), text.size());
  const bool fits = chars == 0 || static_cast<long long>((chars - 1) * 6 / 8) < size;
  const int expected = fits ? static_cast<int>(chars * 6 / 8) : 0;
  if (written != expected) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
  for (int room = 0; room < 8; ++room) check_decode(text, room);
  check_decode(text, static_cast<int>(text.size()));
  return 0;
}
