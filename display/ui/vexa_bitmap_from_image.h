// A decoded toolkit image as a pane's pixels, alpha kept, so that toolkit-free
// renderers can draw the program's icons.
#pragma once

#include "automap/vexa_bitmap.h"

class wxImage;

// An image without alpha is opaque except where its mask colour was; an
// image that is not ok gives the default 16 x 16 black bitmap.
vexa_bitmap vexa_bitmap_from_image(const wxImage& image);
