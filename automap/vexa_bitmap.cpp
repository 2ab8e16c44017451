/*
 * An RGBA pixel buffer with clipped drawing primitives. Every public drawing call first checks
 * that pixel storage exists; a bitmap made with an invalid size stays empty and logs instead.
 * Writes then go through put() for single pixels or fill_run() for horizontal runs, and both
 * discard anything outside the bitmap. put changes only red, green and blue, while runs written by
 * fill_pixels also set alpha to 255. Coordinates are widened to 64 bits inside the primitives so
 * that offsets near the int limits cannot overflow.
 */
#include "automap/vexa_bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/vexa_log.h"

namespace {

// Keeps only the low 8 bits: 256 becomes 0 and -1 becomes 255.
uint8_t channel(int value) { return static_cast<uint8_t>(value); }

// Fills write whole 32-bit words; copying the struct would store its bytes
// one by one.
void fill_pixels(vexa_pixel* first, int64_t count, const vexa_color& color) {
  // Fills always write alpha 255, unlike put, which leaves alpha as it was.
  const vexa_pixel pixel{channel(color.red), channel(color.green), channel(color.blue), 255};
  uint32_t word;
  std::memcpy(&word, &pixel, sizeof word);
  for (int64_t i = 0; i < count; ++i) std::memcpy(first + i, &word, sizeof word);
}

}  // namespace

vexa_bitmap::vexa_bitmap() : vexa_bitmap(16, 16) {}

vexa_bitmap::vexa_bitmap(int width, int height) {
  // A zero, negative or oversized request leaves pixels_ empty, so each later drawing call logs
  // and returns.
  if (width < 1 || height < 1 || int64_t{width} * height > kMaxPixels) return;
  width_ = width;
  height_ = height;
  // Every pixel starts opaque black.
  pixels_.assign(static_cast<size_t>(int64_t{width} * height), vexa_pixel{0, 0, 0, 255});
}

void vexa_bitmap::GetSize(int& width, int& height) const {
  width = width_;
  height = height_;
}

const vexa_pixel* vexa_bitmap::row(int y) const {
  // Returns null for rows outside the bitmap, so callers must check the result.
  if (y < 0 || y >= height_) return nullptr;
  return &pixels_[static_cast<size_t>(int64_t{y} * width_)];
}

vexa_pixel* vexa_bitmap::row(int y) { return const_cast<vexa_pixel*>(static_cast<const vexa_bitmap&>(*this).row(y)); }

vexa_pixel vexa_bitmap::pixel(int x, int y) const {
  // Outside the bitmap the result has alpha 0, while pixels filled by fill_pixels always carry
  // 255.
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return vexa_pixel{0, 0, 0, 0};
  return row(y)[x];
}

bool vexa_bitmap::has_pixel_data(const char* primitive, const char* which) const {
  if (!pixels_.empty()) return true;
  if (log_level > 1) log_printf("Error in vexa_bitmap::%s(), pixel data %sfailed?\n", primitive, which);
  return false;
}

void vexa_bitmap::put(int64_t x, int64_t y, const vexa_color& color) {
  // The bounds are checked here because at() does no checking of its own.
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return;
  vexa_pixel& p = at(x, y);
  p.red = channel(color.red);
  p.green = channel(color.green);
  p.blue = channel(color.blue);
}

void vexa_bitmap::fill_run(int64_t y, int64_t x1, int64_t x2, const vexa_color& color) {
  if (y < 0 || y >= height_) return;
  x1 = std::max<int64_t>(x1, 0);
  x2 = std::min<int64_t>(x2, width_ - 1);
  // After clamping, x1 > x2 means the run lies wholly off the row.
  if (x1 > x2) return;
  fill_pixels(&at(x1, y), x2 - x1 + 1, color);
}

void vexa_bitmap::Clear(const vexa_color& color) {
  if (!has_pixel_data("Clear")) return;
  fill_pixels(pixels_.data(), static_cast<int64_t>(pixels_.size()), color);
}

void vexa_bitmap::ClearAlpha() {
  if (!has_pixel_data("ClearAlpha")) return;
  for (vexa_pixel& p : pixels_) p.alpha = 255;
}

void vexa_bitmap::DrawPixel(int x, int y, const vexa_color& color) {
  if (!has_pixel_data("DrawPixel")) return;
  put(x, y, color);
}

void vexa_bitmap::DrawFilledRectangle(int x1, int y1, int x2, int y2, const vexa_color& color) {
  if (!has_pixel_data("DrawFilledRectangle")) return;
  const int left = std::min(x1, x2);
  const int right = std::max(x1, x2);
  // Only the rows are clamped here; fill_run clamps the columns of each run.
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), height_ - 1);
  for (int y = top; y <= bottom; ++y) fill_run(y, left, right, color);
}

void vexa_bitmap::DrawFilledCircle(int cx, int cy, float radius, const vexa_color& color) {
  if (!has_pixel_data("DrawFilledCircle")) return;
  if (!(radius >= 0)) radius = 0;  // NaN too
  // Radii above 44000 draw nothing at all; they are not clipped.
  if (radius > 44000) return;
  const int64_t reach = static_cast<int64_t>(std::floor(radius)) + 1;
  // The edge lies at distance sqrt(r^2 + r/2).
  const int64_t limit = static_cast<int64_t>(std::floor((radius + 0.5) * radius));
  // Rows pair up around the centre; the half width only shrinks outwards,
  // so it is found by counting down instead of a square root per row.
  int64_t half = static_cast<int64_t>(std::sqrt(static_cast<double>(limit)));
  // Radius 2 traced: half starts at 2. Row 0 spans ±2, row 1 (room 4) stays at ±2, row 2 (room 1)
  // shrinks to ±1, and row 3 (room -4) breaks the loop.
  for (int64_t dy = 0; dy <= reach; ++dy) {
    const int64_t room = limit - dy * dy;
    if (room < 0) break;
    while (half * half > room) --half;
    fill_run(int64_t{cy} - dy, int64_t{cx} - half, int64_t{cx} + half, color);
    // Row 0 is drawn once; every other distance is drawn above and below the centre.
    if (dy > 0) fill_run(int64_t{cy} + dy, int64_t{cx} - half, int64_t{cx} + half, color);
  }
}

// The colour runs in 8.8 fixed point and is advanced once before each line is
// drawn, so neither end colour is reached exactly. Lines clipped off before
// the first visible one do not advance it.
void vexa_bitmap::draw_gradient_rectangle(bool across, int x1, int y1, int x2, int y2, const vexa_color& color1,
                                          const vexa_color& color2) {
  // Along: the axis the colour changes on; across: the axis each line covers.
  const int64_t along_size = across ? width_ : height_;
  const int64_t across_size = across ? height_ : width_;
  const int64_t along_low = std::min(across ? x1 : y1, across ? x2 : y2);
  const int64_t along_high = std::max(across ? x1 : y1, across ? x2 : y2);
  const int64_t across_low = std::max<int64_t>(std::min(across ? y1 : x1, across ? y2 : x2), 0);
  const int64_t across_high = std::min<int64_t>(std::max(across ? y1 : x1, across ? y2 : x2), across_size - 1);
  // The along range is only rejected here when it lies wholly outside; its start is clamped in the
  // loop below.
  if (along_high < 0 || along_low >= along_size || across_low > across_high) return;

  // For three lines from red 0 to 255, steps is 4 and the increment is 16320, so the lines get 63,
  // 127 and 191.
  const int64_t steps = along_high - along_low + 2;
  const int64_t start[3] = {color1.red * 256, color1.green * 256, color1.blue * 256};
  // Integer division truncates toward zero, so falling channels stop short of the end colour just
  // as rising ones do.
  const int64_t increment[3] = {(color2.red - color1.red) * 256 / steps, (color2.green - color1.green) * 256 / steps,
                                (color2.blue - color1.blue) * 256 / steps};
  int64_t value[3] = {start[0], start[1], start[2]};
  const int64_t last = std::min(along_high, along_size - 1);
  for (int64_t along = std::max<int64_t>(along_low, 0); along <= last; ++along) {
    for (int c = 0; c < 3; ++c) value[c] += increment[c];
    const vexa_color color{static_cast<int>(value[0] >> 8), static_cast<int>(value[1] >> 8),
                           static_cast<int>(value[2] >> 8)};
    if (across) {
      // In the across case each line is a column, drawn as one-pixel runs down its rows.
      for (int64_t y = across_low; y <= across_high; ++y) fill_run(y, along, along, color);
    } else {
      fill_run(along, across_low, across_high, color);
    }
  }
}

void vexa_bitmap::DrawXGradientRectangle(int x1, int y1, int x2, int y2, const vexa_color& color1,
                                         const vexa_color& color2) {
  if (!has_pixel_data("DrawXGradientRectangle")) return;
  draw_gradient_rectangle(true, x1, y1, x2, y2, color1, color2);
}

void vexa_bitmap::DrawYGradientRectangle(int x1, int y1, int x2, int y2, const vexa_color& color1,
                                         const vexa_color& color2) {
  if (!has_pixel_data("DrawYGradientRectangle")) return;
  draw_gradient_rectangle(false, x1, y1, x2, y2, color1, color2);
}

void vexa_bitmap::DrawBorderLines(int flags, const vexa_color* color) {
  if (!has_pixel_data("DrawBorderLines")) return;
  const vexa_color white{255, 255, 255};
  const vexa_color mid_grey{128, 128, 128};
  // A null color draws white edges.
  const vexa_color& edge = color ? *color : white;
  const int right = width_ - 1;
  const int bottom = height_ - 1;
  // Bit 8 draws the two left columns, with the inner one mid grey when no colour is given. Bit 2
  // draws the two right columns, bit 1 the top row and bit 4 the bottom row.
  if (flags & 8) {
    draw_line(0, 0, 0, bottom, edge);
    draw_line(1, 0, 1, bottom, color ? *color : mid_grey);
  }
  if (flags & 2) {
    draw_line(right, 0, right, bottom, edge);
    draw_line(right - 1, 0, right - 1, bottom, edge);
  }
  // The top and bottom rows are drawn after the sides, so they overwrite the corner pixels.
  if (flags & 1) draw_line(0, 0, right, 0, edge);
  if (flags & 4) draw_line(0, bottom, right, bottom, edge);
}

void vexa_bitmap::DrawRoundedFrame(const vexa_color& color) {
  if (!has_pixel_data("DrawRoundedFrame")) return;
  const int right = width_ - 1;
  const int bottom = height_ - 1;
  // Each edge stops one pixel short of the corners.
  draw_line(1, 0, right - 1, 0, color);
  draw_line(1, bottom, right - 1, bottom, color);
  draw_line(0, 1, 0, bottom - 1, color);
  draw_line(right, 1, right, bottom - 1, color);
  const vexa_color black{0, 0, 0};
  // The corners are then set to black; put leaves their alpha unchanged.
  put(0, 0, black);
  put(right, 0, black);
  put(0, bottom, black);
  put(right, bottom, black);
}
