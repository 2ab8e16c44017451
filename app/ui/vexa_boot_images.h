// The images the program carries, decoded once at start: the logo painted
// on the main window and the window's icon.
#pragma once

#include <wx/bitmap.h>
#include <wx/iconbndl.h>

// Registers the PNG decoder and decodes every carried image; false when one
// would not decode (the window then goes without it).
bool decode_boot_images();

const wxBitmap& logo_bitmap();
const wxIconBundle& application_icon();
