/*
 * Decodes the PNG images compiled into the program, once at start, and keeps them in file-scope
 * storage for the rest of the run. The image named "logo" becomes the logo bitmap, and every image
 * whose name starts with "app_icon_" is added to the window icon bundle. Images named after the
 * scroll lock or one of the status icons become pixel bitmaps for the status bar. The accessors
 * hand out references or pointers into this storage.
 */
#include "app/ui/vexa_boot_images.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include <cstring>

#include "app/embedded_image.h"
#include "core/vexa_log.h"
#include "display/ui/vexa_bitmap_from_image.h"

namespace {

// Stays an empty, not-OK bitmap when no "logo" image decoded; paint_logo checks IsOk before
// drawing.
wxBitmap logo;
wxIconBundle icons;

// The status bar's icons, in its order; a slot stays empty until decoded.
constexpr const char* kStatusIconNames[] = {"status_unarmed", "status_asleep", "status_burning_hands",
                                            "status_shocking_grasp", "status_sickening_touch"};
constexpr int kStatusIcons = sizeof kStatusIconNames / sizeof kStatusIconNames[0];
// Paired with lock_decoded so scroll_lock_icon can return null rather than an empty bitmap.
vexa_bitmap lock_pixels;
vexa_bitmap status_pixels[kStatusIcons];
bool lock_decoded = false;
bool status_decoded[kStatusIcons] = {};

// A name that matches none of these is decoded but not kept.
void keep_status_bar_icon(const char* name, const wxImage& decoded) {
  if (strcmp(name, "scroll_lock") == 0) {
    lock_pixels = vexa_bitmap_from_image(decoded);
    lock_decoded = true;
  }
  for (int i = 0; i < kStatusIcons; ++i) {
    if (strcmp(name, kStatusIconNames[i]) != 0) continue;
    status_pixels[i] = vexa_bitmap_from_image(decoded);
    status_decoded[i] = true;
  }
}

bool decode(const embedded_image& image, wxImage& out) {
  wxMemoryInputStream stream(image.bytes, image.size);
  // The bytes are read straight from the embedded array through a memory stream, without any file.
  if (out.LoadFile(stream, wxBITMAP_TYPE_PNG)) return true;
  if (log_level > 0) log_printf("Error in decode_boot_images(), unable to decode image '%s'.\n", image.name);
  return false;
}

}  // namespace

bool decode_boot_images() {
  // Registers the handler only when none exists, so a second call does not add another.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  bool all = true;
  for (int i = 0; i < embedded_image_count; ++i) {
    const embedded_image& image = embedded_images[i];
    wxImage decoded;
    // A failed image is skipped but the others are still decoded; the result is false if any one
    // fails.
    if (!decode(image, decoded)) {
      all = false;
      continue;
    }
    if (strcmp(image.name, "logo") == 0) {
      logo = wxBitmap(decoded);
    } else if (strncmp(image.name, "app_icon_", 9) == 0) {
      wxIcon icon;
      icon.CopyFromBitmap(wxBitmap(decoded));
      icons.AddIcon(icon);
    } else {
      keep_status_bar_icon(image.name, decoded);
    }
  }
  return all;
}

const wxBitmap& logo_bitmap() { return logo; }

const wxIconBundle& application_icon() { return icons; }

const vexa_bitmap* scroll_lock_icon() { return lock_decoded ? &lock_pixels : nullptr; }

const vexa_bitmap* status_icon(int i) {
  // Null for an index outside the table as well as for an icon that did not decode.
  return i >= 0 && i < kStatusIcons && status_decoded[i] ? &status_pixels[i] : nullptr;
}
