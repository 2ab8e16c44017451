/*
 * Finds an image by a linear strcmp scan; the first match wins, and a null name finds nothing.
 */
#include "app/embedded_image.h"

#include <cstring>

const embedded_image* find_embedded_image(const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < embedded_image_count; ++i) {
    if (strcmp(embedded_images[i].name, name) == 0) return &embedded_images[i];
  }
  return nullptr;
}
