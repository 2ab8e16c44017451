// The PNG images the program carries in its data, compiled in at build time
// (app/images/images.cmake lists them) so that no image file has to be found
// at run time. The window decodes them at start.
#pragma once

#include <cstddef>

struct embedded_image {
  const char* name;            // "logo", "scroll_lock", "status_asleep", ...
  const unsigned char* bytes;  // the whole PNG file
  size_t size;
};

// Every image, in the order images.cmake lists them: the logo, the scroll-lock
// icon, the five status icons in the status bar's order, then the window's
// icon in its sizes.
extern const embedded_image embedded_images[];
extern const int embedded_image_count;

// The image of exactly that name, or a null pointer.
const embedded_image* find_embedded_image(const char* name);
