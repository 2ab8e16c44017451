// Pixel probes shared by the bitmap tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "automap/vexa_bitmap.h"

// Alpha is compared too, so same_bitmap fails on a difference in alpha alone.
inline bool same_pixel(const vexa_pixel& a, const vexa_pixel& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

// Each channel is cast to uint8_t, so values outside 0 to 255 wrap modulo 256; alpha is always
// 255.
inline vexa_pixel opaque(const vexa_color& c) {
  return vexa_pixel{static_cast<uint8_t>(c.red), static_cast<uint8_t>(c.green), static_cast<uint8_t>(c.blue), 255};
}

// std::to_string promotes the uint8_t channels to int, so they print as numbers, not characters.
inline std::string describe(const vexa_pixel& p) {
  return "(" + std::to_string(p.red) + "," + std::to_string(p.green) + "," + std::to_string(p.blue) + "," +
         std::to_string(p.alpha) + ")";
}

// Whether every pixel of two bitmaps is equal; names the first difference.
inline ::testing::AssertionResult same_bitmap(const vexa_bitmap& got, const vexa_bitmap& expected) {
  // Checking sizes first keeps the pixel loop inside both bitmaps.
  if (got.width() != expected.width() || got.height() != expected.height()) {
    return ::testing::AssertionFailure() << "sizes differ";
  }
  for (int y = 0; y < got.height(); ++y) {
    for (int x = 0; x < got.width(); ++x) {
      if (!same_pixel(got.pixel(x, y), expected.pixel(x, y))) {
        return ::testing::AssertionFailure() << "at (" << x << "," << y << ") got " << describe(got.pixel(x, y))
                                             << ", expected " << describe(expected.pixel(x, y));
      }
    }
  }
  return ::testing::AssertionSuccess();
}
