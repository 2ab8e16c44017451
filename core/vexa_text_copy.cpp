/*
 * Bounded copying and line reading that report misuse through library_code_notify, plus helpers
 * that allocate, free and replace owned text.
 */
#include "core/vexa_text_copy.h"

#include <cstring>
#include <new>

#include "core/library_code_notify.h"
#include "core/vexa_string_buffer.h"

namespace {

void report(const char* message, int flags) { library_code_notify(message, flags, VEXA_MODULE_CORE); }

}  // namespace

int safe_strcpy(char* dest, const char* src, int size) {
  if (!dest) {
    report("Error in safe_strcpy(), NULL dest.", VEXA_NOTIFY_SANITY);
    return 0;
  }
  if (size <= 0) {
    report("Error in safe_strcpy(), dest too short.", VEXA_NOTIFY_SANITY);
    return 0;
  }
  if (!src) {
    dest[0] = 0;
    report("Error in safe_strcpy(), NULL src.", VEXA_NOTIFY_SANITY);
    return 0;
  }
  // Copies at most size-1 characters and always terminates. Size 4 with "abcd" leaves "abc" and
  // returns 0, while "abc" fits and returns 1.
  int n = 0;
  while (n < size - 1 && src[n]) {
    dest[n] = src[n];
    ++n;
  }
  dest[n] = 0;
  if (!src[n]) return 1;

  vexa_string_buffer message;
  // The quote of a huge src is cut here; that is this report, not a second one.
  message.set_quiet(1);
  message.append("Error in safe_strcpy(), overflow of dest, size ").append_int(size);
  message.append(". String was: ->").append(src).append("<-");
  report(message.text(), VEXA_NOTIFY_SANITY);
  return 0;
}

int fget_line(FILE* file, char* buf, int size) {
  if (!file || !buf) {
    report("Error in fget_line(), NULL pointer passed in.", VEXA_NOTIFY_SANITY);
    return 0;
  }
  if (size <= 0) {
    report("Error in fget_line(), buffer too short.", VEXA_NOTIFY_SANITY);
    return 0;
  }
  int stored = 0;
  bool read_any = false;
  int c;
  while ((c = getc(file)) != EOF) {
    read_any = true;
    // A line ends at a newline, carriage return or zero byte, which is consumed. Characters past
    // the buffer are read and dropped, so the next call starts on the next line; "\r\n" yields an
    // extra empty line.
    if (c == '\n' || c == '\r' || c == 0) break;
    if (stored < size - 1) buf[stored++] = static_cast<char>(c);
  }
  buf[stored] = 0;
  // Returns zero only at end of file with nothing read. An empty line returns 1, since the result
  // is the stored length plus one.
  if (!read_any) return 0;
  // Also warns when a line exactly fills the buffer: size 5 with "abcd" stores 4 and warns.
  if (stored == size - 1) {
    report("Warning in fget_line(), string overflow.  String was:", VEXA_NOTIFY_SOFTFAIL);
    report(buf, VEXA_NOTIFY_SOFTFAIL);
  }
  return stored + 1;
}

char* dup_string(const char* text) {
  if (!text) return nullptr;
  const size_t bytes = strlen(text) + 1;
  // Allocated with new[], so release it with free_string, which uses delete[].
  char* copy = new (std::nothrow) char[bytes];
  if (!copy) {
    report("Error in dup_string(), allocation failed.", VEXA_NOTIFY_HARDFAIL);
    return nullptr;
  }
  memcpy(copy, text, bytes);
  return copy;
}

void free_string(char** p) {
  if (!p || !*p) return;
  delete[] *p;
  *p = nullptr;
}

void replace_string(char** field, const char* text) {
  if (!field) return;
  // Copying before freeing keeps this right when text points into the old string. A null text
  // leaves the field null.
  char* copy = dup_string(text);
  free_string(field);
  *field = copy;
}
