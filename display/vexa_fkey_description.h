// A function-key description broken into the two short lines its button has
// room for.
#pragma once

#include <string>

class vexa_font;

struct vexa_description_lines {
  std::string first;
  std::string second;
};

// At width - 2: a text that fits is the first line alone; otherwise the first
// line ends at the last blank that fits and the second line takes what fits
// of the rest (at most 98 characters). A first word too long for the line
// moves to the second line.
vexa_description_lines split_description(const vexa_font& font, const std::string& text, int width);
