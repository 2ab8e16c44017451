// The images the program carries, decoded once at start: the logo painted
// on the main window, the window's icon and the status bar's icons.
#pragma once

#include <wx/bitmap.h>
#include <wx/iconbndl.h>

#include "automap/vexa_bitmap.h"

// Registers the PNG decoder and decodes every carried image; false when one
// would not decode (the window then goes without it).
bool decode_boot_images();

const wxBitmap& logo_bitmap();
const wxIconBundle& application_icon();

// The status bar's icons as pixels for its renderer: the scroll-lock icon,
// and the five status icons in the bar's order; null for one that did not
// decode.
const vexa_bitmap* scroll_lock_icon();
const vexa_bitmap* status_icon(int i);
