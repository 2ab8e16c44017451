/*
 * Splits a description into two lines by pixel width using fitting_length, searching back from the
 * first character that does not fit for a blank to break at.
 */
#include "display/vexa_fkey_description.h"

#include <algorithm>

#include "display/vexa_button_face.h"

namespace {

constexpr size_t kMaxSecondLine = 98;
constexpr int kMaxTrimmedSpaces = 3;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string blanks_as_spaces(std::string text) {
  std::replace_if(text.begin(), text.end(), is_blank, ' ');
  return text;
}

}  // namespace

vexa_description_lines split_description(const vexa_font& font, const std::string& text, int width) {
  const size_t k = static_cast<size_t>(fitting_length(font, text, width - 2));
  vexa_description_lines lines;
  // Searching for a blank at k would read past the end of a text that fits.
  if (text.size() <= k) {
    lines.first = blanks_as_spaces(text);
    return lines;
  }
  size_t split = k;
  while (split > 0 && !is_blank(text[split])) --split;
  size_t rest = 0;
  // When no blank is found, the first line stays empty and rest stays 0, so the whole text goes to
  // the second line.
  if (is_blank(text[split])) {
    lines.first = blanks_as_spaces(text.substr(0, split));
    rest = split;
  }
  while (rest < text.size() && is_blank(text[rest])) ++rest;
  const std::string tail = text.substr(rest);
  const size_t fits = std::min(static_cast<size_t>(fitting_length(font, tail, width - 2)), kMaxSecondLine);
  lines.second = blanks_as_spaces(tail.substr(0, fits));
  for (int i = 0; i < kMaxTrimmedSpaces && !lines.second.empty() && lines.second.back() == ' '; ++i) {
    lines.second.pop_back();
  }
  return lines;
}
