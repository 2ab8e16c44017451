/*
 * Keeps a pane's buttons in the order they were added, hit-tests pointer events against them,
 * tracks the one under the pointer so that each gets matching enter and leave calls, and draws
 * them all over a black background.
 */
#include "display/vexa_button_group.h"

#include "display/vexa_image_button.h"

void vexa_button_group::add(vexa_image_button& button) {
  button.set_view(&view_);
  buttons_.push_back(&button);
}

void vexa_button_group::remove_all() {
  buttons_.clear();
  // Cleared as well, so no later hover change calls pointer_leave on a deleted button.
  hovered_ = nullptr;
}

void vexa_button_group::ui_font_changed() { theme_changed(); }

void vexa_button_group::theme_changed() {
  for (vexa_image_button* button : buttons_) button->images_stale();
}

vexa_image_button* vexa_button_group::button_at(int x, int y) const {
  for (vexa_image_button* button : buttons_) {
    // Where buttons overlap, the first one added that contains the point wins.
    if (button->contains(x, y)) return button;
  }
  return nullptr;
}

std::string vexa_button_group::tooltip_at(int x, int y) const {
  const vexa_image_button* button = button_at(x, y);
  return button ? button->tooltip() : std::string();
}

void vexa_button_group::hover(vexa_image_button* button) {
  if (hovered_ == button) return;
  if (hovered_) hovered_->pointer_leave();
  hovered_ = button;
  if (hovered_) hovered_->pointer_enter();
}

void vexa_button_group::mouse(const vexa_mouse_event& event) {
  vexa_image_button* under = button_at(event.x, event.y);
  // Hover is updated before any press, so a button receives pointer_enter first; an event off
  // every button only ends the hover.
  hover(under);
  if (!under) return;
  switch (event.kind) {
    case vexa_mouse_event::left_down:
    case vexa_mouse_event::left_dclick:
      under->press(true);
      break;
    case vexa_mouse_event::middle_down:
    case vexa_mouse_event::middle_dclick:
    case vexa_mouse_event::right_down:
      under->press(false);
      break;
    case vexa_mouse_event::left_up:
      under->left_release();
      break;
    default:
      break;
  }
}

void vexa_button_group::pointer_left() { hover(nullptr); }

void vexa_button_group::render(vexa_bitmap& bitmap) {
  bitmap.Clear(vexa_color{0, 0, 0});
  for (vexa_image_button* button : buttons_) button->render(bitmap);
}
