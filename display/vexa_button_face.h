// The pieces every button image is made of: a background with a two-pixel
// bevel, and a label cut to the button's width and centred on it.
#pragma once

#include <string>

#include "automap/vexa_bitmap.h"

class vexa_font;

struct vexa_button_theme;

enum class vexa_bevel { raised, sunken };

// The theme roles one image is drawn in.
struct vexa_face_roles {
  int background;
  vexa_bevel bevel;
  int frame;  // a rounded frame over the bevel; -1 for none
  int text;
};

// Fills the whole bitmap with the background and draws the bevel (the light
// shade on top and left when raised, on bottom and right when sunken), then
// the frame.
void draw_button_face(vexa_bitmap& image, const vexa_button_theme& theme, const vexa_face_roles& roles);

// How many characters of text fit in max_width: the longest beginning no
// wider, at least one character (when there is one) and at most 254.
int fitting_length(const vexa_font& font, const std::string& text, int max_width);

// The label cut to width - 2 and centred on the image, or on its first
// area_width pixels when given.
void draw_button_label(vexa_bitmap& image, const vexa_font& font, const std::string& label, const vexa_color& color,
                       int area_width = -1);
