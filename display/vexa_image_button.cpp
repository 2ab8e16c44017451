/*
 * A button's state machine and a cache of its five images. Pointer calls change state_ and hover_.
 * shown_slot picks the image, current_image rebuilds only that slot when its stale bit is set and
 * the images were not supplied through set_images, and render copies it into the pane's bitmap.
 * Each visible change goes through request_repaint, which does nothing until set_view gives the
 * button a pane.
 */
#include "display/vexa_image_button.h"

#include "display/vexa_button_view.h"

vexa_image_button::vexa_image_button() {
  // Each slot starts as a blank 20 x 20 image, the default size.
  for (vexa_bitmap& image : images_) image = vexa_bitmap(width_, height_);
}

void vexa_image_button::set_images(const vexa_bitmap& up, const vexa_bitmap* up_hover, const vexa_bitmap& down,
                                   const vexa_bitmap* down_hover, const vexa_bitmap& disabled) {
  images_[kUpImage] = up;
  images_[kDownImage] = down;
  images_[kDisabledImage] = disabled;
  if (up_hover) images_[kUpHoverImage] = *up_hover;
  if (down_hover) images_[kDownHoverImage] = *down_hover;
  set_has_hover_images(up_hover != nullptr, down_hover != nullptr);
  // Supplied images are kept as given: stale bits set later by place or images_stale never rebuild
  // them.
  supplied_ = true;
  request_repaint();
}

void vexa_image_button::set_has_hover_images(bool up, bool down) {
  has_up_hover_ = up;
  has_down_hover_ = down;
}

void vexa_image_button::set_state(int state) {
  if (state_ == state) return;
  state_ = state;
  request_repaint();
}

void vexa_image_button::set_enabled(bool on) {
  // Hover alone counts as a change, since clearing it alters the image shown.
  const bool changed = hover_ || state_ != (on ? kUp : kDisabled);
  hover_ = 0;
  state_ = on ? kUp : kDisabled;
  if (changed) request_repaint();
}

// Toggle buttons have their own pressed colours.
void vexa_image_button::set_toggle(bool toggle) {
  if (toggle_ == toggle) return;
  toggle_ = toggle;
  images_stale();
}

void vexa_image_button::place(int x, int y, int width, int height) {
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  if (x_ == x && y_ == y && width_ == width && height_ == height) return;
  // Only a new size marks every image stale; a move just repaints.
  if (width_ != width || height_ != height) stale_slots_ = kAllSlots;
  x_ = x;
  y_ = y;
  width_ = width;
  height_ = height;
  request_repaint();
}

bool vexa_image_button::contains(int px, int py) const {
  return shown_ && px >= x_ && px < x_ + width_ && py >= y_ && py < y_ + height_;
}

void vexa_image_button::set_shown(bool shown) {
  if (shown_ == shown) return;
  shown_ = shown;
  if (!shown) hover_ = 0;
  request_repaint();
}

void vexa_image_button::pointer_enter() {
  if (state_ == kDisabled || hover_) return;
  hover_ = 1;
  request_repaint();
}

void vexa_image_button::pointer_leave() {
  if (state_ == kDisabled) return;
  // A push button pressed and then left pops back up; a toggle keeps its state.
  const bool changed = hover_ || (!toggle_ && state_ != kUp);
  hover_ = 0;
  if (!toggle_) state_ = kUp;
  if (changed) request_repaint();
}

// A push button acts at the press, not at the release.
void vexa_image_button::press(bool left) {
  if (state_ == kDisabled) return;
  if (toggle_) {
    // A toggle flips on any mouse button; a push button goes down only on the left one, and other
    // buttons neither repaint nor call clicked.
    state_ = state_ == kUp ? kDown : kUp;
  } else if (left) {
    state_ = kDown;
  } else {
    return;
  }
  request_repaint();
  // clicked runs after the state change, so an override sees the new state.
  clicked();
}

void vexa_image_button::left_release() {
  if (state_ == kDisabled || toggle_ || state_ == kUp) return;
  state_ = kUp;
  request_repaint();
}

vexa_image_button::image_slot vexa_image_button::shown_slot() const {
  switch (state_) {
    case kUp:
      return hover_ && has_up_hover_ ? kUpHoverImage : kUpImage;
    case kDown:
      return hover_ && has_down_hover_ ? kDownHoverImage : kDownImage;
    default:
      return kDisabledImage;
  }
}

// Only the image shown is drawn: a theme change then costs one image a button.
const vexa_bitmap& vexa_image_button::current_image() {
  const image_slot slot = shown_slot();
  // One bit per slot: kDownImage, slot 2, is bit 4.
  const int bit = 1 << slot;
  if (!supplied_ && (stale_slots_ & bit)) {
    // build_image draws on a blank image at the current size.
    images_[slot] = vexa_bitmap(width_, height_);
    build_image(slot);
    stale_slots_ &= ~bit;
  }
  return images_[slot];
}

void vexa_image_button::render(vexa_bitmap& target) {
  if (!shown_) return;
  // shown_image, not current_image, so subclasses can draw over the image.
  target.DrawBitmapIgnoreAlpha(&shown_image(), x_, y_);
}

void vexa_image_button::images_stale() {
  stale_slots_ = kAllSlots;
  request_repaint();
}

void vexa_image_button::request_repaint() {
  // Without a view the state still changes; the repaint is simply dropped.
  if (view_) view_->request_repaint();
}
