/*
 * Draws the parts of a button image: draw_button_face fills the background and derives the bevel's
 * light and dark shades from it, and draw_button_label cuts the label with fitting_length before
 * centring it.
 */
#include "display/vexa_button_face.h"

#include <algorithm>

#include "automap/vexa_font.h"
#include "display/vexa_button_theme.h"

namespace {

constexpr int kBevelWidth = 2;
constexpr int kMaxLabelLength = 254;

vexa_color dark_shade(const vexa_color& c) { return {c.red / 2, c.green / 2, c.blue / 2}; }

// Raises a channel and caps it at 255: 0 gives 48, 64 gives 144, and 200 gives 255.
int light_channel(int c) { return std::min(255, (3 * c + 96) / 2); }

vexa_color light_shade(const vexa_color& c) {
  return {light_channel(c.red), light_channel(c.green), light_channel(c.blue)};
}

int glyph_width(const vexa_font& font, char c) {
  const vexa_bitmap* glyph = font.glyph(c);
  return glyph ? glyph->width() : 0;
}

}  // namespace

void draw_button_face(vexa_bitmap& image, const vexa_button_theme& theme, const vexa_face_roles& roles) {
  const vexa_color& background = theme[roles.background];
  const vexa_bevel bevel = roles.bevel;
  const int w = image.width();
  const int h = image.height();
  image.Clear(background);
  const vexa_color light = light_shade(background);
  const vexa_color dark = dark_shade(background);
  const vexa_color& top_left = bevel == vexa_bevel::raised ? light : dark;
  const vexa_color& bottom_right = bevel == vexa_bevel::raised ? dark : light;
  // Each pass draws one pixel row or column per side, with bottom and right after top and left, so
  // the top-right and bottom-left corners end in the bottom-right shade.
  for (int i = 0; i < kBevelWidth; ++i) {
    image.DrawFilledRectangle(0, i, w - 1, i, top_left);
    image.DrawFilledRectangle(i, 0, i, h - 1, top_left);
    image.DrawFilledRectangle(0, h - 1 - i, w - 1, h - 1 - i, bottom_right);
    image.DrawFilledRectangle(w - 1 - i, 0, w - 1 - i, h - 1, bottom_right);
  }
  if (roles.frame >= 0) image.DrawRoundedFrame(theme[roles.frame]);
}

int fitting_length(const vexa_font& font, const std::string& text, int max_width) {
  const int limit = std::min(static_cast<int>(text.size()), kMaxLabelLength);
  int width = 0;
  int n = 0;
  while (n < limit) {
    // A character without a glyph adds no width. With 7-pixel glyphs and max_width 20, the sums 7
    // and 14 fit and 21 stops the loop, giving 2.
    width += glyph_width(font, text[static_cast<size_t>(n)]);
    if (width > max_width) break;
    ++n;
  }
  // A first glyph wider than max_width still yields one character.
  return text.empty() ? 0 : std::max(n, 1);
}

void draw_button_label(vexa_bitmap& image, const vexa_font& font, const std::string& label, const vexa_color& color,
                       int area_width) {
  if (label.empty()) return;
  const int area = area_width < 0 ? image.width() : std::min(area_width, image.width());
  const std::string shown = label.substr(0, static_cast<size_t>(fitting_length(font, label, area - 2)));
  int text_w = 0;
  int text_h = 0;
  vexa_bitmap::GetTextExtent(font, shown.c_str(), text_w, text_h);
  // Centred within the area, and clamped at 0 when the text is wider than the area.
  const int x = std::max(0, area / 2 - text_w / 2);
  const int y = std::max(0, image.height() / 2 - text_h / 2);
  image.DrawTextTransparent(font, shown.c_str(), x, y, color);
}
