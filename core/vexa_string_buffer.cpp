/*
 * Each buffer points at storage of capacity plus one byte, so the terminator always fits. Every
 * append stops at capacity and rewrites the terminator. The stack and heap buffers differ only in
 * where that storage lives and how it is released. Both report an overflow at clear and at
 * destruction unless quiet is set.
 */
#include "core/vexa_string_buffer.h"

#include <cstring>
#include <new>

#include "core/library_code_notify.h"
#include "core/secure_wipe.h"

namespace {

constexpr int kQuotedOverflowChars = 100;

bool ends_word(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

vexa_string_buffer_base::vexa_string_buffer_base(char* storage, int capacity) : text_(storage), capacity_(capacity) {
  text_[0] = 0;
}

vexa_string_buffer_base& vexa_string_buffer_base::append(const char* text) {
  // Unlike append_line and append_word, which append nothing for null.
  if (!text) text = "(null)";
  while (length_ < capacity_ && *text) text_[length_++] = *text++;
  text_[length_] = 0;
  return *this;
}

vexa_string_buffer_base& vexa_string_buffer_base::append_char(char c) {
  if (length_ < capacity_) text_[length_++] = c;
  text_[length_] = 0;
  return *this;
}

vexa_string_buffer_base& vexa_string_buffer_base::append_int(long long n) {
  char digits[24];
  int count = 0;
  // Work on the negative side so that the most negative value needs no special case.
  long long rest = n > 0 ? -n : n;
  // Digits come out last first. For -45, rest -45 gives '0' minus -5, which is '5'; then -4 gives
  // '4'; the sign and "45" follow. Zero still yields one digit.
  do {
    digits[count++] = static_cast<char>('0' - rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (n < 0) append_char('-');
  while (count > 0) append_char(digits[--count]);
  return *this;
}

vexa_string_buffer_base& vexa_string_buffer_base::append_line(const char* text) {
  if (!text) return *this;
  while (length_ < capacity_ && *text && *text != '\n') text_[length_++] = *text++;
  text_[length_] = 0;
  return *this;
}

vexa_string_buffer_base& vexa_string_buffer_base::append_word(const char* text) {
  if (!text) return *this;
  while (length_ < capacity_ && *text && !ends_word(*text)) text_[length_++] = *text++;
  text_[length_] = 0;
  return *this;
}

vexa_string_buffer_base& vexa_string_buffer_base::clear() {
  // Reports before the length is reset, since overflowed reads it.
  report_overflow_if_needed();
  length_ = 0;
  text_[0] = 0;
  return *this;
}

vexa_string_buffer_base& vexa_string_buffer_base::set_quiet(int quiet) {
  quiet_ = quiet;
  return *this;
}

void vexa_string_buffer_base::report_overflow_if_needed() const {
  if (quiet_ || !overflowed()) return;
  vexa_string_buffer report;
  report.append("String Buffer overflow, first few chars were ->");
  // Quotes up to 100 characters, with non-printing bytes shown as dots. The report's own buffer is
  // far larger than this text, so it never reports itself.
  for (int i = 0; i < kQuotedOverflowChars && text_[i]; ++i) {
    const unsigned char c = static_cast<unsigned char>(text_[i]);
    report.append_char(c >= 32 && c <= 126 ? static_cast<char>(c) : '.');
  }
  report.append("<-");
  library_code_notify(report.text(), VEXA_NOTIFY_SOFTFAIL, VEXA_MODULE_CORE);
}

vexa_string_buffer::~vexa_string_buffer() {
  report_overflow_if_needed();
  // A dangling pointer into a destroyed buffer shows a recognisable text.
  memcpy(storage_, "(dead)", 7);
}

vexa_heap_string_buffer::vexa_heap_string_buffer(int capacity)
    : vexa_string_buffer_base(empty_storage_, 0) {
  if (capacity <= 0) return;
  // One byte more than the capacity, for the terminator.
  char* storage = new (std::nothrow) char[static_cast<size_t>(capacity) + 1];
  if (!storage) {
    library_code_notify("Error in vexa_heap_string_buffer(), allocation failed.", VEXA_NOTIFY_HARDFAIL,
                        VEXA_MODULE_CORE);
    return;
  }
  text_ = storage;
  capacity_ = capacity;
  text_[0] = 0;
}

vexa_heap_string_buffer::~vexa_heap_string_buffer() {
  report_overflow_if_needed();
  // Only allocated storage is wiped and freed.
  if (text_ == empty_storage_) return;
  secure_wipe(text_, static_cast<size_t>(capacity_) + 1);
  delete[] text_;
}
