#include "app/ui/vexa_boot_images.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include <cstring>

#include "app/embedded_image.h"
#include "core/vexa_log.h"

namespace {

wxBitmap logo;
wxIconBundle icons;

bool decode(const embedded_image& image, wxImage& out) {
  wxMemoryInputStream stream(image.bytes, image.size);
  if (out.LoadFile(stream, wxBITMAP_TYPE_PNG)) return true;
  if (log_level > 0) log_printf("Error in decode_boot_images(), unable to decode image '%s'.\n", image.name);
  return false;
}

}  // namespace

bool decode_boot_images() {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  bool all = true;
  for (int i = 0; i < embedded_image_count; ++i) {
    const embedded_image& image = embedded_images[i];
    wxImage decoded;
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
    }
  }
  return all;
}

const wxBitmap& logo_bitmap() { return logo; }

const wxIconBundle& application_icon() { return icons; }
