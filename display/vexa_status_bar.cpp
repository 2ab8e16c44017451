/*
 * Keeps the status bar's displayed values and its layout, and requests a repaint only when a
 * stored value actually changes. A new font, new icon images or a resize rebuilds the layout from
 * measured sample texts. Clicks and tooltips hit-test against the layout's fields, asking the
 * owner about the scroll lock, and reset reads the sky setting from the owner.
 */
#include "display/vexa_status_bar.h"

#include <cstring>

#include "display/vexa_status_bar_owner.h"

vexa_status_bar::vexa_status_bar(vexa_status_display_view& view, vexa_status_bar_owner& owner)
    : vexa_status_display_base(view), owner_(owner) {
  // The edge flags are what draw_frame passes to DrawBorderLines when the frame is not flashing.
  set_edge_flags(15);
  relayout();
}

void vexa_status_bar::set_font(const vexa_font& font) {
  font_ = &font;
  relayout();
  request_repaint();
}

void vexa_status_bar::set_icon_images(const vexa_bitmap* lock, const vexa_bitmap* const (&icons)[kIcons]) {
  lock_icon_ = lock;
  for (int i = 0; i < kIcons; ++i) icons_[i] = icons[i];
  relayout();
  request_repaint();
}

void vexa_status_bar::on_resize(int width, int height) {
  vexa_status_display_base::on_resize(width, height);
  relayout();
}

void vexa_status_bar::relayout() {
  // Without a font the text widths stay 0, so the lag and time fields shrink to the gaps between
  // the lock icon and the sky.
  int lag_width = 0, text_height = 0, time_width = 0, unused = 0;
  if (font_) {
    vexa_bitmap::GetTextExtent(*font_, "00000 ms", lag_width, text_height);
    vexa_bitmap::GetTextExtent(*font_, "00:00 pm", time_width, unused);
  }
  layout_ = layout_status_bar(width(), height(), lock_width(), lag_width, text_height, time_width);
}

void vexa_status_bar::set_lag(int ms) {
  if (ms == lag_ms_) return;
  lag_ms_ = ms;
  request_repaint();
}

void vexa_status_bar::set_time_and_sky(const char* time_text, int outside, int sky_visible, int overcast, int fourth,
                                       int minute) {
  const bool sky_changed = sky_.set_sky(outside, sky_visible, overcast, fourth, minute);
  // A null text is treated as empty, so strcmp and append always get a string.
  if (!time_text) time_text = "";
  // set_sky is called before this test so it always records the new sky values, even when the time
  // text is unchanged and nothing repaints.
  if (!sky_changed && strcmp(time_text, time_text_.text()) == 0) return;
  time_text_.clear().append(time_text);
  request_repaint();
}

void vexa_status_bar::set_icons(int icon1, int icon2, int icon3, int icon4, int icon5) {
  const int shown[kIcons] = {icon1, icon2, icon3, icon4, icon5};
  if (memcmp(shown, icon_shown_, sizeof shown) == 0) return;
  memcpy(icon_shown_, shown, sizeof shown);
  request_repaint();
}

void vexa_status_bar::show_sky(int shown) {
  // The value is normalised to 0 or 1, so any nonzero setting compares equal to a stored 1.
  shown = shown != 0;
  if (shown == sky_shown_) return;
  sky_shown_ = shown;
  request_repaint();
}

void vexa_status_bar::reset() {
  lag_ms_ = 0;
  time_text_.clear();
  for (int& shown : icon_shown_) shown = 0;
  sky_shown_ = owner_.sky_bar_enable() != 0;
  request_repaint();
  owner_.show_status_bar(0);
}

bool vexa_status_bar::left_click(int x) {
  if (!owner_.main_display_locked() || x < layout_.lock_left || x > layout_.lock_right) return false;
  owner_.unlock_main_display();
  request_repaint();
  return true;
}

bool vexa_status_bar::over_sky(int x, int y) const {
  return sky_shown_ && x >= layout_.sky_x && x < layout_.sky_x + layout_.sky_width && y >= layout_.sky_y &&
         y < layout_.sky_y + layout_.sky_height;
}

const wchar_t* vexa_status_bar::tooltip_at(int x, int y) const {
  static const wchar_t* const kIconTips[kIcons] = {
      L"You are not wielding anything.", L"You are asleep.", L"Spell 'burning hands'", L"Spell 'shocking grasp'",
      L"Spell 'sickening touch'"};
  for (int i = 0; i < kIcons; ++i) {
    // Icon hit areas start at x = 2 and sit 18 pixels apart, matching where draw_icons paints
    // them. For example, icon 2 covers x 38..55.
    const int left = 2 + kIconPitch * i;
    if (x >= left && x <= left + 17) return icon_shown_[i] ? kIconTips[i] : nullptr;
  }
  if (x >= layout_.lag_left && x <= layout_.lag_right) {
    return L"This is the round trip server ping time.\nValues above 500 ms indicate network lag.";
  }
  if (x >= layout_.time_left && x <= layout_.time_right) return L"This is the in-game time of day.";
  // The lock area gets a tip only while the display is locked, the only time left_click acts on
  // it.
  if (x >= layout_.lock_left && x <= layout_.lock_right && owner_.main_display_locked()) {
    return L"Scrolling is locked (click to unlock).";
  }
  if (over_sky(x, y)) return sky_.tooltip();
  return nullptr;
}
