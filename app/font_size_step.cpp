/*
 * Adds the step in long long, so no int overflow comes before the range check; a size out of range
 * keeps current.
 */
#include "app/font_size_step.h"

int stepped_font_size(int current, int step) {
  const long long wanted = static_cast<long long>(current) + step;
  if (wanted < kMinFontPoints || wanted > kMaxFontPoints) return current;
  return static_cast<int>(wanted);
}
