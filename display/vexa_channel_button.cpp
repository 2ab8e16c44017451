/*
 * Keeps a channel tab and its paging box in step: placing, showing, look changes and rendering
 * each update the box right after the tab, and a highlighted tab adds a bar to its images.
 */
#include "display/vexa_channel_button.h"

#include "automap/vexa_bitmap.h"
#include "display/vexa_button_theme.h"

vexa_channel_button::vexa_channel_button(vexa_channel_entry* entry) : entry_(entry) {
  set_toggle(true);
  box_.set_shown(has_box());
}

void vexa_channel_button::join_view(vexa_button_view* view) {
  set_view(view);
  box_.set_view(view);
}

void vexa_channel_button::place_tab(int x, int y, int width, int height) {
  place(x, y, width, height);
  set_label_inset(has_box() ? box_room(height) : 0);
  // The box is a square of side height-6 (14 on a 20-pixel tab) ending 4 pixels inside the tab's
  // right edge.
  box_.place(x + width - height + 2, y + 3, height - 6, height - 6);
}

void vexa_channel_button::set_tab_shown(bool shown) {
  set_shown(shown);
  box_.set_shown(shown && has_box());
}

void vexa_channel_button::set_look(vexa_channel_look look) {
  if (look != look_) {
    look_ = look;
    images_stale();
  }
  apply_channel_look(*this, look);
  box_.set_look(look);
}

void vexa_channel_button::render_tab(vexa_bitmap& target) {
  render(target);
  box_.render(target);
}

void vexa_channel_button::build_image(image_slot slot) {
  vexa_button::build_image(slot);
  if (look_ != vexa_channel_look::highlighted) return;
  vexa_bitmap& img = image(slot);
  // The bar stops 3 pixels short of the box's room, or of the right edge on the placeholder tab,
  // which has no box.
  const int right = img.width() - (has_box() ? box_room(img.height()) : 0) - 3;
  img.DrawFilledRectangle(3, 2, right, 4, current_button_theme()[kActiveText]);
}
