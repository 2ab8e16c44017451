// Copies a pixel buffer into a toolkit bitmap of the same size, channel by
// channel: the toolkit's own byte order is its business.
#pragma once

#include <wx/bitmap.h>

class vexa_bitmap;

// Makes `screen` the buffer's size if it is not, then copies every pixel.
// False when the toolkit gives no raw access.
bool copy_to_screen_bitmap(const vexa_bitmap& pixels, wxBitmap& screen);
