// Arbitrary bytes through the word, line and UTF-8 helpers and what speech
// makes of a line: none may read past the terminator or write past its
// buffer, and the walks must end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "core/utf8_ascii.h"
#include "core/vexa_string_buffer.h"
#include "core/vexa_word_helpers.h"
#include "speech/speech_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Exactly sized, so that the sanitizer sees a read one past the terminator.
  std::unique_ptr<char[]> text(new char[size + 1]);
  memcpy(text.get(), data, size);
  text[size] = 0;
  const char* const end = text.get() + strlen(text.get());

  vexa_string_buffer converted;
  converted.set_quiet(1);
  utf8_to_ascii(text.get(), converted);
  for (int i = 0; i < converted.length(); ++i) {
    const unsigned char c = static_cast<unsigned char>(converted.text()[i]);
    if (c >= 127 || (c < 32 && c != '\t' && c != '\n' && c != '\r')) abort();
  }

  char small[7];
  const int written = utf8_to_ascii_n(text.get(), small, sizeof small);
  if (written < 0 || written >= static_cast<int>(sizeof small) || small[written] != 0) abort();
  if (strncmp(small, converted.text(), static_cast<size_t>(written)) != 0) abort();

  // Each step moves forward and stays inside the text.
  for (const char* p = next_arg(text.get()), *prev = text.get(); p; prev = p, p = next_arg(p)) {
    if (p <= prev || p >= end) abort();
  }
  for (const char* p = next_line(text.get()), *prev = text.get(); p; prev = p, p = next_line(p)) {
    if (p <= prev || p >= end) abort();
  }
  const char* last = last_arg(text.get());
  if (last < text.get() || last > end) abort();

  // The second half of the input is matched against the first.
  const char* other = text.get() + size / 2;
  if (word_equals(text.get(), other) != word_equals(other, text.get())) abort();
  const int typed = is_abbrev_min(text.get(), other, 3);
  if (typed < 0 || typed > end - text.get()) abort();
  is_abbrev_any(text.get(), other, 2);

  // What is said of it: no control character, single blanks between words
  // only, and nothing more to take away a second time.
  const std::string spoken = speakable_text(text.get());
  for (char c : spoken) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) abort();
  }
  if (!spoken.empty() && (spoken.front() == ' ' || spoken.back() == ' ')) abort();
  if (spoken.find("  ") != std::string::npos || speakable_text(spoken) != spoken) abort();
  return 0;
}
