// "//debugfill": fills the surface with random coloured words to try the
// scrollback under load, then reports the sizes of the records involved.
#include <cstdio>

#include "core/vexa_log.h"
#include "core/vexa_random.h"
#include "display/vexa_ansi_stream.h"

namespace {

constexpr int kMaxWords = 50;
constexpr int kMaxWordChars = 10;

vexa_color random_color() { return {random_range(256) - 1, random_range(256) - 1, random_range(256) - 1}; }

}  // namespace

void vexa_ansi_stream::debug_fill() {
  int characters = 0;
  for (int line = 0; line < kDebugFillLines; ++line) {
    const int words = random_range(kMaxWords);
    for (int w = 0; w < words; ++w) {
      // Length d spells the letters d, d - 1, ..., 1 places after 'a'.
      const int d = random_range(kMaxWordChars);
      char word[kMaxWordChars + 2];
      for (int i = 0; i < d; ++i) word[i] = static_cast<char>('a' + d - i);
      word[d] = ' ';
      word[d + 1] = 0;
      const vexa_color text = random_color();
      surface_.set_colors(text, random_color());
      surface_.append_text(word);
      characters += d + 1;
    }
    surface_.append_text("\n");
    ++characters;
  }
  char report[80];
  snprintf(report, sizeof(report), "%d characters written (%d kb).", characters, characters / 1000);
  surface_.append_text(report);
  if (log_level > 1) log_surface_record_sizes();
}
