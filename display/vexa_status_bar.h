// The status bar: the connection lag, the in-game time of day, the sky, the
// main display's scroll-lock icon (a click unlocks it) and five status
// icons. It only stores what the server sends and repaints; its window
// forwards sizes, clicks and pointer moves.
#pragma once

#include "automap/vexa_bitmap.h"
#include "core/vexa_string_buffer.h"
#include "display/vexa_sky_bar.h"
#include "display/vexa_status_bar_layout.h"
#include "display/vexa_status_display_base.h"

class vexa_font;
class vexa_status_bar_owner;

class vexa_status_bar : public vexa_status_display_base {
 public:
  static constexpr int kIcons = 5;
  static constexpr int kIconPitch = 18;
  static constexpr int kIconSize = 16;  // the lock icon's width when it has no image

  // The view and the owner outlive the bar. No texts are drawn until set_font.
  vexa_status_bar(vexa_status_display_view& view, vexa_status_bar_owner& owner);

  // The font outlives its use here; the fields are measured again.
  void set_font(const vexa_font& font);
  // The scroll-lock icon and the five status icons in order; null leaves a
  // gap. The images outlive the bar.
  void set_icon_images(const vexa_bitmap* lock, const vexa_bitmap* const (&icons)[kIcons]);

  void on_resize(int width, int height) override;
  void render(vexa_bitmap& bitmap) override;

  // 0 hides the lag.
  void set_lag(int ms);
  void set_time_and_sky(const char* time_text, int outside, int sky_visible, int overcast, int fourth, int minute);
  void set_icons(int icon1, int icon2, int icon3, int icon4, int icon5);
  // The "sky_bar" setting.
  void show_sky(int shown);
  // The main display's scroll lock came on or went off.
  void scroll_lock_changed() { request_repaint(); }
  // On disconnect: no lag, time or icons, the bar hidden, the sky as its
  // setting says.
  void reset();

  // A left click at x: on the lock icon while the main display is locked it
  // unlocks it. True when it did.
  bool left_click(int x);
  // The tooltip for the pointer at (x, y) in the client area; null for none.
  const wchar_t* tooltip_at(int x, int y) const;

  int lag_ms() const { return lag_ms_; }
  const char* time_text() const { return time_text_.text(); }
  int icon_shown(int i) const { return icon_shown_[i]; }
  int sky_shown() const { return sky_shown_; }
  const vexa_sky_bar& sky() const { return sky_; }
  const vexa_status_bar_layout& layout() const { return layout_; }

 private:
  int lock_width() const { return lock_icon_ ? lock_icon_->width() : kIconSize; }
  bool over_sky(int x, int y) const;
  void relayout();
  void draw_texts(vexa_bitmap& bitmap) const;
  void draw_icons(vexa_bitmap& bitmap) const;
  void draw_sky(vexa_bitmap& bitmap);

  vexa_status_bar_owner& owner_;
  const vexa_font* font_ = nullptr;
  const vexa_bitmap* lock_icon_ = nullptr;
  const vexa_bitmap* icons_[kIcons] = {};

  int lag_ms_ = 0;
  vexa_string_buffer time_text_;
  int icon_shown_[kIcons] = {};
  int sky_shown_ = 1;
  vexa_sky_bar sky_;
  vexa_bitmap sky_bitmap_{1, 1};
  vexa_status_bar_layout layout_;
};
