// The 32-bit off-screen bitmap every pane draws into, with its software
// primitives. Pixels lie row by row as the screen's 32-bit words hold them
// (blue, green, red, then a byte the screen ignores, alpha here), so the
// window hands the rows to the screen as they are. Every primitive clips to
// the bitmap; a bitmap without pixel data draws nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "automap/vexa_color.h"

class vexa_font;

// Made from red, green, blue and alpha, whatever the order in memory.
struct vexa_pixel {
  vexa_pixel() = default;
  constexpr vexa_pixel(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : blue(b), green(g), red(r), alpha(a) {}
  uint8_t blue;
  uint8_t green;
  uint8_t red;
  uint8_t alpha;
};
static_assert(sizeof(vexa_pixel) == 4, "a pixel is one 32-bit word");

struct vexa_point {
  int x;
  int y;
};

class vexa_bitmap {
 public:
  // The most pixels one bitmap holds; a larger or empty size gets no data.
  static constexpr int64_t kMaxPixels = int64_t{1} << 26;

  vexa_bitmap();  // 16 x 16
  // Black with every alpha byte 255.
  vexa_bitmap(int width, int height);

  void GetSize(int& width, int& height) const;
  int width() const { return width_; }
  int height() const { return height_; }
  // One row for copies to and from the toolkit; null outside the bitmap.
  // Rows follow one another without gaps: row(y + 1) == row(y) + width().
  const vexa_pixel* row(int y) const;
  vexa_pixel* row(int y);
  // All four bytes of one pixel; zero outside the bitmap.
  vexa_pixel pixel(int x, int y) const;

  void Clear(const vexa_color& color);
  void ClearAlpha();
  void DrawPixel(int x, int y, const vexa_color& color);
  void DrawLine(int x1, int y1, int x2, int y2, const vexa_color& color);
  void DrawGradientLine(int x1, int y1, int x2, int y2, const vexa_color& color1, const vexa_color& color2);
  void DrawFilledRectangle(int x1, int y1, int x2, int y2, const vexa_color& color);
  void DrawFilledCircle(int cx, int cy, float radius, const vexa_color& color);
  // At least 3 and fewer than 1000 points, each offset by (dx, dy).
  void DrawPolygon(int n, const vexa_point* points, int dx, int dy, const vexa_color& outline,
                   const vexa_color& fill);
  void DrawXGradientRectangle(int x1, int y1, int x2, int y2, const vexa_color& color1, const vexa_color& color2);
  void DrawYGradientRectangle(int x1, int y1, int x2, int y2, const vexa_color& color1, const vexa_color& color2);

  void DrawBitmapIgnoreAlpha(const vexa_bitmap* source, int x, int y);
  void DrawBitmapUseAlpha(const vexa_bitmap* source, int x, int y);
  // A glyph's green byte is its coverage.
  void DrawTextGlyph(const vexa_bitmap* glyph, int x, int y, const vexa_color& foreground,
                     const vexa_color& background);
  void DrawTextGlyphTransparent(const vexa_bitmap* glyph, int x, int y, const vexa_color& foreground);
  void DrawText(const vexa_font& font, const char* text, int x, int y, const vexa_color& foreground,
                const vexa_color& background);
  void DrawTextTransparent(const vexa_font& font, const char* text, int x, int y, const vexa_color& foreground);
  static void GetTextExtent(const vexa_font& font, const char* text, int& width, int& height);

  // Flags: 1 top row, 2 the two rightmost columns, 4 bottom row, 8 the two
  // leftmost columns (the second mid grey when no colour is given). No
  // colour means white.
  void DrawBorderLines(int flags, const vexa_color* color = nullptr);
  // Edge lines one pixel short of each corner; the corners turn black.
  void DrawRoundedFrame(const vexa_color& color);

 private:
  bool has_pixel_data(const char* primitive, const char* which = "") const;
  vexa_pixel& at(int64_t x, int64_t y) { return pixels_[static_cast<size_t>(y * width_ + x)]; }
  void put(int64_t x, int64_t y, const vexa_color& color);
  void fill_run(int64_t y, int64_t x1, int64_t x2, const vexa_color& color);
  void draw_line(int64_t x1, int64_t y1, int64_t x2, int64_t y2, const vexa_color& color);
  void draw_gradient_rectangle(bool across, int x1, int y1, int x2, int y2, const vexa_color& color1,
                               const vexa_color& color2);
  template <typename Blend>
  void blit(const vexa_bitmap& source, int x, int y, Blend blend);
  template <typename DrawGlyph>
  void draw_text(const vexa_font& font, const char* text, int x, int y, DrawGlyph draw_glyph);

  int width_ = 0;
  int height_ = 0;
  std::vector<vexa_pixel> pixels_;
};
