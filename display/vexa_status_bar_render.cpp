/*
 * Paints the status bar into the given bitmap: a black background, the lag and time texts, the
 * lock and status icons, and the sky strip when shown. The frame is drawn last so that it lies
 * over everything else.
 */
#include <cstdio>

#include "automap/vexa_bitmap.h"
#include "display/vexa_status_bar.h"
#include "display/vexa_status_bar_owner.h"

namespace {

const vexa_color kLagColor{0, 255, 0};
const vexa_color kTimeColor{192, 192, 192};

}  // namespace

void vexa_status_bar::render(vexa_bitmap& bitmap) {
  mark_rendered();
  bitmap.Clear(vexa_color{0, 0, 0});
  draw_texts(bitmap);
  draw_icons(bitmap);
  if (sky_shown_) draw_sky(bitmap);
  draw_frame(bitmap);
}

void vexa_status_bar::draw_texts(vexa_bitmap& bitmap) const {
  if (!font_) return;
  if (lag_ms_ != 0) {
    char lag[24];
    // %5d pads to five digits, like the "00000 ms" sample the layout measured. The 24-byte buffer
    // holds any int.
    snprintf(lag, sizeof lag, "%5d ms", lag_ms_);
    bitmap.DrawTextTransparent(*font_, lag, layout_.lag_left, layout_.text_y, kLagColor);
  }
  int time_width = 0, unused = 0;
  vexa_bitmap::GetTextExtent(*font_, time_text_.text(), time_width, unused);
  // The time is right-aligned at time_right by measuring the text actually shown, since its width
  // varies with the time.
  bitmap.DrawTextTransparent(*font_, time_text_.text(), layout_.time_right - time_width, layout_.text_y, kTimeColor);
}

void vexa_status_bar::draw_icons(vexa_bitmap& bitmap) const {
  if (lock_icon_ && owner_.main_display_locked()) bitmap.DrawBitmapUseAlpha(lock_icon_, layout_.lock_left, 0);
  for (int i = 0; i < kIcons; ++i) {
    if (icon_shown_[i] && icons_[i]) bitmap.DrawBitmapUseAlpha(icons_[i], 2 + kIconPitch * i, 2);
  }
}

// The sky is drawn whole into its own strip, so that nothing of it (a star
// below the strip, a disc past its end) spills onto the bar.
void vexa_status_bar::draw_sky(vexa_bitmap& bitmap) {
  // On a tiny bar the layout can give a width or height below 1, so the strip is kept at least 1
  // by 1. It is reallocated only when its size changes.
  const int w = layout_.sky_width < 1 ? 1 : layout_.sky_width;
  const int h = layout_.sky_height < 1 ? 1 : layout_.sky_height;
  if (sky_bitmap_.width() != w || sky_bitmap_.height() != h) sky_bitmap_ = vexa_bitmap(w, h);
  sky_.render(sky_bitmap_);
  bitmap.DrawBitmapIgnoreAlpha(&sky_bitmap_, layout_.sky_x, layout_.sky_y);
}
