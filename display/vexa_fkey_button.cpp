/*
 * A function-key button that draws its own images: the key label in the corner and the split
 * description below it, rebuilt through images_stale whenever the description, its visibility or
 * the fonts change. build_image picks background, bevel, frame and text roles per image slot from
 * the theme, and an undescribed key is drawn like a disabled one. A click sends the fixed "fNN"
 * command only while logged in.
 */
#include "display/vexa_fkey_button.h"

#include <algorithm>
#include <cstdio>

#include "display/vexa_button_actions.h"
#include "display/vexa_button_face.h"
#include "display/vexa_button_theme.h"

vexa_fkey_button::vexa_fkey_button(vexa_button_actions& actions, int number) : actions_(actions), number_(number) {
  char text[16];
  // Number 3 gives the command "f03" and the label "F3".
  std::snprintf(text, sizeof text, "f%02d", number);
  command_ = text;
  std::snprintf(text, sizeof text, "F%d", number);
  key_label_ = text;
  set_has_hover_images(true, true);
}

void vexa_fkey_button::set_description(const std::string& description) {
  const std::string cut = description.substr(0, kMaxDescription);
  // Unchanged text skips the rebuild; has_description_ tracks whether the cut text is non-empty.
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

void vexa_fkey_button::set_fonts(const vexa_font* key_font, const vexa_font* text_font) {
  if (key_font == key_font_ && text_font == text_font_) return;
  key_font_ = key_font;
  text_font_ = text_font;
  images_stale();
}

void vexa_fkey_button::clicked() {
  if (!actions_.logged_in()) return;
  actions_.process_command(command_.c_str(), true, button_command_source::server);
  actions_.return_focus();
}

vexa_description_lines vexa_fkey_button::description_lines() const {
  // Lines are split at the button's current width, so they follow resizes; without a text font or
  // a description, both lines are empty.
  if (!text_font_ || !has_description_) return {};
  return split_description(*text_font_, description_, width());
}

// The key label in the corner; the description centred under it, one line
// in the middle of the room left or two from its top.
void vexa_fkey_button::draw_text(vexa_bitmap& image, const vexa_description_lines& lines,
                                 const vexa_color& text) const {
  if (!key_font_) return;
  image.DrawTextTransparent(*key_font_, key_label_.c_str(), 2, 2, vexa_color{255, 255, 255});
  if (!has_description_ || !descriptions_shown_ || !text_font_) return;
  int w = 0;
  int top = 0;
  // The key label's height plus one becomes the top of the description area.
  vexa_bitmap::GetTextExtent(*key_font_, key_label_.c_str(), w, top);
  top += 1;
  int first_w = 0;
  int first_h = 0;
  vexa_bitmap::GetTextExtent(*text_font_, lines.first.c_str(), first_w, first_h);
  // Centres a line, but never starts it left of x = 2.
  const auto centred = [&image](int text_w) { return std::max(2, (image.width() - text_w) / 2); };
  if (lines.second.empty()) {
    // With height 40, top 12 and a line height of 14, y = 12 + (40 - 2 - 12 - 14) / 2 = 18.
    const int y = top + std::max(0, (image.height() - 2 - top - first_h) / 2);
    image.DrawTextTransparent(*text_font_, lines.first.c_str(), centred(first_w), y, text);
    return;
  }
  int second_w = 0;
  int second_h = 0;
  vexa_bitmap::GetTextExtent(*text_font_, lines.second.c_str(), second_w, second_h);
  image.DrawTextTransparent(*text_font_, lines.first.c_str(), centred(first_w), top, text);
  // The second line is drawn first_h - 2 below the first, two pixels closer than the line height.
  image.DrawTextTransparent(*text_font_, lines.second.c_str(), centred(second_w), top + first_h - 2, text);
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
  // The text colour comes from the same role table, so each state's text matches its face.
  draw_text(img, description_lines(), t[faces[slot].text]);
}
