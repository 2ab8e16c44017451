// Where a font's glyph images come from: the toolkit measures and draws
// characters; tests use a fake with known shapes.
#pragma once

class vexa_bitmap;

class vexa_glyph_source {
 public:
  virtual ~vexa_glyph_source() = default;

  // The text extent of one character; a size below 1 means no glyph.
  virtual void measure(char c, int& width, int& height) const = 0;
  // Draws the character in white into a black bitmap of its extent.
  virtual void draw(char c, vexa_bitmap& glyph) const = 0;
};
