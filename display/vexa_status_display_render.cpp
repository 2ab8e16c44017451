// Painting the gauges. The server chooses every value and maximum, so bar
// lengths are worked out in 64 bits and clamped to the bar, and the hundred
// marks are drawn only while they stay apart: a maximum of two billion would
// otherwise cost twenty million marks per bar per paint.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "automap/vexa_bitmap.h"
#include "automap/vexa_font.h"
#include "display/vexa_status_display.h"

namespace {

const vexa_color kWhite{255, 255, 255};
const vexa_color kBlack{0, 0, 0};

struct bar_colors {
  vexa_color fill;
  vexa_color line;
  vexa_color tick_above;
  vexa_color tick_below;
};

const bar_colors kHealth{{128, 0, 0}, {255, 32, 32}, {255, 32, 32}, {128, 0, 0}};
const bar_colors kMana{{0, 64, 160}, {64, 96, 255}, {64, 96, 255}, {0, 64, 160}};
const bar_colors kMovement{{160, 160, 0}, {255, 255, 64}, {255, 255, 64}, {160, 160, 0}};
const bar_colors kEnemy{{128, 64, 32}, {255, 128, 64}, {}, {}};

// The filled part of a bar of width w: value / maximum of it, in 0...w.
int fill_length(int64_t value, int64_t maximum, int w) {
  if (maximum < 1) maximum = 1;
  return static_cast<int>(std::clamp<int64_t>(value * w / maximum, 0, w));
}

// A bar's box: fill from x to x + w - 1 over rows y to y + h - 1, edges one
// column outside, a line across the middle.
struct bar_box {
  int x, y, w, h;
  int middle() const { return y + h / 2; }
  bool drawable() const { return w > 0 && h > 0; }
};

void draw_frame_lines(vexa_bitmap& bitmap, const bar_box& b) {
  bitmap.DrawLine(b.x - 1, b.y, b.x - 1, b.y + b.h - 1, kWhite);
  bitmap.DrawLine(b.x + b.w, b.y, b.x + b.w, b.y + b.h - 1, kWhite);
  bitmap.DrawLine(b.x - 1, b.middle(), b.x + b.w, b.middle(), kWhite);
}

void draw_fill(vexa_bitmap& bitmap, const bar_box& b, int length, const vexa_color& fill, const vexa_color& rows) {
  if (length <= 0) return;
  const int right = b.x + length - 1;
  bitmap.DrawFilledRectangle(b.x, b.y, right, b.y + b.h - 1, fill);
  bitmap.DrawLine(b.x, b.y, right, b.y, rows);
  bitmap.DrawLine(b.x, b.y + b.h - 1, right, b.y + b.h - 1, rows);
}

void draw_bar(vexa_bitmap& bitmap, const bar_box& b, int length, const bar_colors& colors) {
  draw_frame_lines(bitmap, b);
  draw_fill(bitmap, b, length, colors.fill, colors.line);
  if (length > 0 && length < b.w) {
    bitmap.DrawPixel(b.x + length - 1, b.y, kBlack);
    bitmap.DrawPixel(b.x + length - 1, b.y + b.h - 1, kBlack);
  }
}

void draw_hundred_marks(vexa_bitmap& bitmap, const bar_box& b, int64_t value, int64_t maximum,
                        const bar_colors& colors) {
  if (int64_t{100} * b.w < 2 * maximum) return;  // closer than two pixels
  for (int64_t k = 100; k < maximum; k += 100) {
    const int x = b.x + static_cast<int>(k * b.w / maximum);
    if (value < k) {
      bitmap.DrawLine(x, b.middle() - 1, x, b.middle() + 1, kWhite);
    } else {
      bitmap.DrawPixel(x, b.y - 1, colors.tick_above);
      bitmap.DrawPixel(x, b.y + b.h, colors.tick_below);
    }
  }
}

void draw_vital(vexa_bitmap& bitmap, const bar_box& b, int value, int maximum, const bar_colors& colors) {
  if (!b.drawable()) return;
  draw_bar(bitmap, b, fill_length(value, maximum, b.w), colors);
  draw_hundred_marks(bitmap, b, value, maximum, colors);
}

constexpr size_t kTextSize = 64;

// " hp:  50/100": the long name in format 0, the short one after; format 2
// leaves out the maximum.
const char* vital_text(char (&text)[kTextSize], int format, const char* long_name, const char* short_name,
                       int value, int maximum) {
  const char* name = format == 0 ? long_name : short_name;
  if (format == 2) {
    std::snprintf(text, kTextSize, " %s:%4d", name, value);
  } else {
    std::snprintf(text, kTextSize, " %s:%4d/%d", name, value, maximum);
  }
  return text;
}

// As much of text as ends before x = right.
void draw_text_until(vexa_bitmap& bitmap, const vexa_font& font, const char* text, int x, int y, int right) {
  std::string fitting;
  int end = x;
  for (const char* c = text; *c; ++c) {
    const vexa_bitmap* glyph = font.glyph(*c);
    end += glyph ? glyph->width() : 0;
    if (end > right) break;
    fitting += *c;
  }
  bitmap.DrawTextTransparent(font, fitting.c_str(), x, y, kWhite);
}

}  // namespace

void vexa_status_display::render(vexa_bitmap& bitmap) {
  mark_rendered();
  bitmap.Clear(kBlack);
  draw_frame(bitmap);
  if (layout_.text_format < 3 && font_) draw_texts(bitmap);
  if (shown_.hp) draw_vitals(bitmap);
  if (shown_.enemy) draw_enemy(bitmap);
  if (shown_.exp) draw_exp(bitmap);
}

void vexa_status_display::draw_texts(vexa_bitmap& bitmap) const {
  const vexa_gauge_layout& g = layout_;
  const int after_bar = g.bar_width + 1;
  const int format = g.text_format;
  char text[kTextSize];
  if (shown_.hp) {
    const int y = g.row1_text_y;
    bitmap.DrawTextTransparent(*font_, vital_text(text, format, "hp", "hp", hp_, hp_max_), g.hp_x + after_bar, y,
                               kWhite);
    bitmap.DrawTextTransparent(*font_, vital_text(text, format, "mana", "mn", mana_, mana_max_),
                               g.mana_x + after_bar, y, kWhite);
    bitmap.DrawTextTransparent(*font_, vital_text(text, format, "move", "mv", move_, move_max_),
                               g.move_x + after_bar, y, kWhite);
  }
  if (shown_.exp) {
    const char* name = format == 0 ? "exp" : "xp";
    const int64_t percent = std::max<int64_t>(int64_t{exp_[0]} * 100 / 1000, 0);
    if (percent >= 100) {
      std::snprintf(text, sizeof text, " %s: FULL", name);
    } else {
      std::snprintf(text, sizeof text, " %s: %d%%", name, static_cast<int>(percent));
    }
    bitmap.DrawTextTransparent(*font_, text, g.exp_x + after_bar, exp_text_y(), kWhite);
  }
  if (shown_.enemy) {
    // A long name stops short of the experience bar on the same row.
    const int right = shown_.exp ? g.exp_x - 1 : bitmap.width();
    std::string line = " ";
    line += enemy_name_.text();
    draw_text_until(bitmap, *font_, line.c_str(), g.hp_x + after_bar, g.row2_text_y, right);
  }
}

void vexa_status_display::draw_vitals(vexa_bitmap& bitmap) const {
  const vexa_gauge_layout& g = layout_;
  const int w = g.bar_width;
  const int h = g.bar_height;
  draw_vital(bitmap, {g.hp_x, g.row1_bar_y, w, h}, hp_, hp_max_, kHealth);
  draw_vital(bitmap, {g.mana_x, g.row1_bar_y, w, h}, mana_, mana_max_, kMana);
  draw_vital(bitmap, {g.move_x, g.row1_bar_y, w, h}, move_, move_max_, kMovement);
}

void vexa_status_display::draw_enemy(vexa_bitmap& bitmap) const {
  const bar_box b{layout_.hp_x, layout_.row2_bar_y, layout_.bar_width, layout_.bar_height};
  if (!b.drawable()) return;
  draw_bar(bitmap, b, fill_length(enemy_percent_, 100, b.w), kEnemy);
}

// Largest first, each smaller one lighter and in front of the larger ones.
void vexa_status_display::draw_exp(vexa_bitmap& bitmap) const {
  const bar_box b{layout_.exp_x, exp_row_y(), layout_.bar_width, layout_.bar_height};
  if (!b.drawable()) return;
  draw_frame_lines(bitmap, b);
  for (int i = 0; i < kExpSlots; ++i) {
    if (exp_[i] == 0) continue;
    const int level = std::min(92 + 20 * i, 192);
    const int rows = std::min(level + 96, 255);
    draw_fill(bitmap, b, fill_length(exp_[i], 1000, b.w), vexa_color{level, level, level}, vexa_color{rows, rows, rows});
  }
}
