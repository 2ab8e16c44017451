// Puts a pixel buffer on the screen. On the toolkit's cairo drawing (GTK 3)
// the buffer's rows are already the 32-bit words cairo draws, so they are
// handed over as they stand: no copy and no conversion. Elsewhere the
// pixels go through a toolkit bitmap.
#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/window.h>

class vexa_bitmap;

// Draws the buffer with its top left corner at (x, y) of the DC, within the
// DC's clipping (a paint DC clips to the region to repaint). `fallback`
// keeps the toolkit bitmap between paints where the buffer cannot be handed
// over. False when nothing could be drawn.
bool draw_pixels(wxDC& dc, const vexa_bitmap& pixels, int x, int y, wxBitmap& fallback);

// In a paint handler: true when all the window has to repaint lies under its
// shown child windows (a child's repaint brings its parent one of the same
// area). On GTK a handler that draws nothing needs no paint DC, and making
// one costs more than this check.
bool update_hidden_by_children(wxWindow& window);

// Makes `screen` the buffer's size if it is not, then copies every pixel.
// False when the toolkit gives no raw access.
bool copy_to_screen_bitmap(const vexa_bitmap& pixels, wxBitmap& screen);
