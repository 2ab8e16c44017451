/*
 * Walks command text in place. skip_separators and word_length step over words so the argument,
 * line and list helpers can return pointers into the caller's buffer. The matchers compare words
 * with ASCII-only case folding, and matches_any_word applies one match rule to each word of a list
 * until one holds. The argument and line helpers report null text, while the matchers simply yield
 * 0 for it.
 */
#include "core/vexa_word_helpers.h"

#include <climits>
#include <cstdlib>

#include "core/library_code_notify.h"

namespace {

// Words are compared on at most this many characters.
constexpr int kCompareLimit = 400;

bool is_separator(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool ends_word(char c) { return c == 0 || is_separator(c); }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

const char* skip_separators(const char* p) {
  while (is_separator(*p)) ++p;
  return p;
}

int word_length(const char* p) {
  int n = 0;
  while (!ends_word(p[n])) ++n;
  return n;
}

void report_null(const char* message) { library_code_notify(message, VEXA_NOTIFY_SANITY, VEXA_MODULE_CORE); }

// 1 when match(text, w) holds for a word w of the list.
template <typename Match>
int matches_any_word(const char* text, const char* words, Match match) {
  if (!text || !words) return 0;
  // Each pass jumps over the current word and the separators after it, and the loop ends at the
  // terminator.
  for (const char* w = skip_separators(words); *w; w = skip_separators(w + word_length(w))) {
    if (match(text, w)) return 1;
  }
  return 0;
}

}  // namespace

const char* next_arg(const char* text) {
  if (!text) {
    report_null("Error in next_arg(), NULL pointer passed in.");
    return nullptr;
  }
  const char* p = skip_separators(text);
  // For "  look  at me", this skips to "look", then past it and its separators, and returns "at
  // me".
  p = skip_separators(p + word_length(p));
  return *p ? p : nullptr;
}

char* next_arg(char* text) { return const_cast<char*>(next_arg(static_cast<const char*>(text))); }

const char* last_arg(const char* text) {
  if (!text) {
    report_null("Error in last_arg(), NULL pointer passed in.");
    return nullptr;
  }
  const char* last = text;
  // For "go north ", last ends at "north". When no word is found, last stays text.
  for (const char* p = skip_separators(text); *p; p = skip_separators(p + word_length(p))) last = p;
  return last;
}

char* last_arg(char* text) { return const_cast<char*>(last_arg(static_cast<const char*>(text))); }

const char* next_line(const char* text) {
  if (!text) {
    report_null("Error in next_line(), NULL pointer passed in.");
    return nullptr;
  }
  const char* p = text;
  while (*p && *p != '\n' && *p != '\r') ++p;
  if (!*p) return nullptr;
  const char first = *p++;
  // "\r\n" and "\n\r" are one break; "\n\n" is two.
  if ((*p == '\n' || *p == '\r') && *p != first) ++p;
  // "a\r\nb" returns "b", while "a\n\nb" returns "\nb".
  return *p ? p : nullptr;
}

char* next_line(char* text) { return const_cast<char*>(next_line(static_cast<const char*>(text))); }

int word_equals(const char* a, const char* b) {
  if (!a || !b) return 0;
  for (int i = 0; i < kCompareLimit; ++i) {
    const bool a_ended = ends_word(a[i]);
    const bool b_ended = ends_word(b[i]);
    // A word that ends early in either text matches only when the other ends at the same index.
    // After 400 equal characters, the words count as equal.
    if (a_ended || b_ended) return a_ended && b_ended;
    if (lower(a[i]) != lower(b[i])) return 0;
  }
  return 1;
}

int is_abbrev(const char* text, const char* word) { return is_abbrev_min(text, word, 0); }

int is_abbrev_min(const char* text, const char* word, int min) {
  if (!text || !word) return 0;
  const int typed = word_length(text);
  const int whole = word_length(word);
  if (typed == 0 || typed > whole) return 0;
  // With min 3 against "north", "no" is refused, "nor" gives 3, and "north" is accepted at any
  // min.
  if (min > 0 && typed < min && typed != whole) return 0;
  const int compared = typed < kCompareLimit ? typed : kCompareLimit;
  for (int i = 0; i < compared; ++i) {
    if (lower(text[i]) != lower(word[i])) return 0;
  }
  return typed;
}

int is_abbrev_any(const char* text, const char* words, int min) {
  return matches_any_word(text, words, [min](const char* t, const char* w) { return is_abbrev_min(t, w, min) > 0; });
}

int word_in_list(const char* text, const char* words) {
  return matches_any_word(text, words, [](const char* t, const char* w) { return word_equals(t, w) != 0; });
}

int parse_int_arg(const char* text, int* out) {
  if (!text) return 0;
  const char* digits = (*text == '+' || *text == '-') ? text + 1 : text;
  // A bare sign or a leading space fails here, so out is written only for text that strtol will
  // read digits from.
  if (*digits < '0' || *digits > '9') return 0;
  if (out) {
    // strtol saturates where atoi would overflow; narrow with the same rule.
    const long value = std::strtol(text, nullptr, 10);
    *out = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
  }
  return 1;
}
