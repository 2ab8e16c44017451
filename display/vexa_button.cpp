/*
 * Builds the five images of a labelled button from the current button theme; each setter returns
 * early on an unchanged value and otherwise calls images_stale, so images are rebuilt only after a
 * real change.
 */
#include "display/vexa_button.h"

#include "display/vexa_button_face.h"
#include "display/vexa_button_theme.h"

void vexa_button::set_label(const std::string& label) {
  const std::string cut = label.substr(0, kMaxLabel);
  if (cut == label_) return;
  label_ = cut;
  images_stale();
}

void vexa_button::set_style(int style) {
  if (style == style_) return;
  style_ = style;
  images_stale();
}

void vexa_button::set_label_inset(int right) {
  if (right == label_inset_) return;
  label_inset_ = right;
  images_stale();
}

void vexa_button::set_font(const vexa_font* font) {
  if (font == font_) return;
  font_ = font;
  images_stale();
}

void vexa_button::build_image(image_slot slot) {
  const vexa_button_theme& t = current_button_theme();
  const bool on = toggle();
  // Any nonzero style selects the active colour roles, while the two down images depend only on
  // toggle() and not on the style.
  const bool active = style_;
  // In the order of the image slots: up, up-hover, down, down-hover, disabled.
  const vexa_face_roles faces[kImageSlots] = {
      {active ? kActiveBackground : kInactiveBackground, vexa_bevel::raised, -1, active ? kActiveText : kInactiveText},
      {active ? kActiveHoverBackground : kInactiveHoverBackground, vexa_bevel::raised,
       active ? kActiveHoverFrame : kInactiveHoverFrame, active ? kActiveHoverText : kInactiveHoverText},
      {on ? kToggleOnBackground : kPressedBackground, vexa_bevel::sunken, -1, on ? kToggleOnText : kPressedText},
      {on ? kToggleOnHoverBackground : kPressedBackground, vexa_bevel::sunken,
       on ? kToggleOnHoverFrame : kPressedHoverFrame, on ? kToggleOnHoverText : kPressedText},
      {kDisabledBackground, vexa_bevel::raised, -1, kDisabledText},
  };
  vexa_bitmap& img = image(slot);
  // The slot value indexes faces directly, so it must lie between 0 and kImageSlots - 1.
  draw_button_face(img, t, faces[slot]);
  // An inset wider than the image gives a negative area, which draw_button_label treats as the
  // whole image width.
  if (font_) draw_button_label(img, *font_, label_, t[faces[slot].text], img.width() - label_inset_);
}
