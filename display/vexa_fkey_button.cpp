#include "display/vexa_fkey_button.h"

#include <cstdio>

#include "display/vexa_button_actions.h"
#include "display/vexa_button_face.h"
#include "display/vexa_button_theme.h"

vexa_fkey_button::vexa_fkey_button(vexa_button_actions& actions, int number) : actions_(actions), number_(number) {
  char text[16];
  std::snprintf(text, sizeof text, "f%02d", number);
  command_ = text;
  std::snprintf(text, sizeof text, "F%d", number);
  key_label_ = text;
  set_has_hover_images(true, true);
}

void vexa_fkey_button::set_description(const std::string& description) {
  const std::string cut = description.substr(0, kMaxDescription);
  if (cut == description_ && has_description_ == !cut.empty()) return;
  description_ = cut;
  has_description_ = !cut.empty();
  images_stale();
}

void vexa_fkey_button::set_descriptions_shown(bool shown) {
  if (shown == descriptions_shown_) return;
  descriptions_shown_ = shown;
  images_stale();
}

void vexa_fkey_button::set_font(const vexa_font* font) {
  if (font == font_) return;
  font_ = font;
  images_stale();
}

void vexa_fkey_button::clicked() {
  if (!actions_.logged_in()) return;
  actions_.process_command(command_.c_str(), true, button_command_source::server);
  actions_.return_focus();
}

vexa_description_lines vexa_fkey_button::description_lines() const {
  if (!font_ || !has_description_) return {};
  return split_description(*font_, description_, width());
}

void vexa_fkey_button::draw_text(vexa_bitmap& image, const vexa_description_lines& lines,
                                 const vexa_color& text) const {
  if (!font_) return;
  image.DrawTextTransparent(*font_, key_label_.c_str(), 2, 2, vexa_color{255, 255, 255});
  if (!has_description_ || !descriptions_shown_) return;
  int w = 0;
  int y = 0;
  vexa_bitmap::GetTextExtent(*font_, key_label_.c_str(), w, y);
  image.DrawTextTransparent(*font_, lines.first.c_str(), 2, y, text);
  int first_h = 0;
  vexa_bitmap::GetTextExtent(*font_, lines.first.c_str(), w, first_h);
  image.DrawTextTransparent(*font_, lines.second.c_str(), 2, y + first_h - 2, text);
}

void vexa_fkey_button::build_image(image_slot slot) {
  const vexa_button_theme& t = current_button_theme();
  const bool described = has_description_;
  // In the order of the image slots: up, up-hover, down, down-hover,
  // disabled. Without a description the key looks disabled.
  const vexa_face_roles faces[kImageSlots] = {
      {described ? kActiveBackground : kDisabledBackground, vexa_bevel::raised, -1,
       described ? kActiveText : kDisabledText},
      {described ? kActiveHoverBackground : kInactiveBackground, vexa_bevel::raised,
       described ? kActiveHoverFrame : kInactiveHoverFrame, described ? kActiveHoverText : kInactiveText},
      {kPressedBackground, vexa_bevel::sunken, kPressedHoverFrame, kPressedText},
      {kPressedBackground, vexa_bevel::sunken, kPressedHoverFrame, kPressedText},
      {kDisabledBackground, vexa_bevel::raised, -1, kDisabledText},
  };
  vexa_bitmap& img = image(slot);
  draw_button_face(img, t, faces[slot]);
  draw_text(img, description_lines(), t[faces[slot].text]);
}
