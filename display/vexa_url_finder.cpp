/*
 * Locates the web address around a clicked offset in a line of text. extract_url_at widens the
 * offset into a run of address characters, or back to a scheme, trims punctuation at both ends,
 * cuts the path at an unmatched closing bracket, and then asks looks_like_url, which tries each
 * dot with has_domain_ending_at. The helpers only read the line between the indexes they are given
 * and keep no state.
 */
#include "display/vexa_url_finder.h"

#include <cstring>

namespace {

bool starts_with(const char* s, const char* prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }

bool is_digit_1_9(char c) { return c >= '1' && c <= '9'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }

// A dot, 2-4 lower-case letters, then the end, a path or a port.
bool has_domain_ending_at(const char* dot) {
  int letters = 0;
  while (is_lower(dot[1 + letters])) ++letters;
  if (letters < 2 || letters > 4) return false;
  const char* after = dot + 1 + letters;
  if (*after == '\0' || *after == '/') return true;
  if (*after != ':' || !is_digit_1_9(after[1])) return false;
  after += 2;
  while (is_digit(*after)) ++after;
  return *after == '\0' || *after == '/';
}

// The first slash that is not the first of "://".
int balancing_start(const char* line, int k, int j) {
  for (int i = k; i <= j; ++i) {
    if (line[i] != '/') continue;
    if (i > 0 && line[i - 1] == ':' && i + 1 <= j && line[i + 1] == '/') continue;
    return i + 1;
  }
  return -1;
}

// The last index before the first closing bracket that has no opening one.
int balanced_end(const char* line, int from, int j) {
  int round = 0, curly = 0, square = 0;
  for (int i = from; i <= j; ++i) {
    switch (line[i]) {
      case '(': ++round; break;
      case '{': ++curly; break;
      case '[': ++square; break;
      // A counter goes negative only when more brackets of that kind have closed than opened since
      // from; the result then excludes that bracket.
      case ')': if (--round < 0) return i - 1; break;
      case '}': if (--curly < 0) return i - 1; break;
      case ']': if (--square < 0) return i - 1; break;
      default: break;
    }
  }
  return j;
}

}  // namespace

bool is_url_char(unsigned char c) {
  if (c <= 34 || c >= 127) return false;
  return c != '\'' && c != '*' && c != '<' && c != '>' && c != '`';
}

bool has_url_scheme(const char* s) {
  return starts_with(s, "http://") || starts_with(s, "https://") || starts_with(s, "ftp://");
}

bool looks_like_url(const char* s) {
  if (has_url_scheme(s) || starts_with(s, "www.")) return true;
  const char* first_dot = std::strchr(s, '.');
  for (const char* p = s; *p; ++p) {
    // A colon must start a port (1-9), and no slash may come before the first dot, so "a/b.com" is
    // rejected.
    if (*p == ':' && !is_digit_1_9(p[1])) return false;
    if (*p == '.' && p[1] == '.') return false;
    if (*p == '/' && (!first_dot || p < first_dot)) return false;
  }
  for (const char* p = first_dot; p; p = std::strchr(p + 1, '.')) {
    if (has_domain_ending_at(p)) return true;
  }
  return false;
}

bool extract_url_at(const char* line, int length, int a, std::string& url, int& first, int& last) {
  if (!line || a < 0 || a >= length || !is_url_char(static_cast<unsigned char>(line[a]))) return false;
  int k = 0;
  // If neither break happens, the scan reached index 0 and k stays 0.
  for (int i = a; i >= 0; --i) {
    if (has_url_scheme(line + i)) {
      k = i;
      break;
    }
    if (!is_url_char(static_cast<unsigned char>(line[i]))) {
      k = i + 1;
      break;
    }
  }
  int j = a;
  while (j + 1 < length && is_url_char(static_cast<unsigned char>(line[j + 1]))) ++j;
  if (k < j) {
    while (k < j && std::strchr("(),.?[]{}", line[k])) ++k;
    while (j > k && std::strchr(",.?", line[j])) --j;
  }
  const int from = balancing_start(line, k, j);
  const int end = from < 0 ? j : balanced_end(line, from, j);
  // The click fell on trimmed punctuation or beyond the cut, so it is not on the address.
  if (a < k || a > end) return false;
  const bool scheme = has_url_scheme(line + k);
  if (!scheme && std::memchr(line + k, '@', static_cast<size_t>(end - k + 1))) return false;
  std::string found(line + k, static_cast<size_t>(end - k + 1));
  if (found.find('.') == std::string::npos || !looks_like_url(found.c_str())) return false;
  url = found;
  first = k;
  last = end;
  return true;
}
