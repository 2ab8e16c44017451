#include "display/ui/vexa_screen_copy.h"

#include <wx/rawbmp.h>

#include "automap/vexa_bitmap.h"

bool copy_to_screen_bitmap(const vexa_bitmap& pixels, wxBitmap& screen) {
  const int w = pixels.width();
  const int h = pixels.height();
  if (w < 1 || h < 1) return false;
  if (!screen.IsOk() || screen.GetWidth() != w || screen.GetHeight() != h || screen.GetDepth() != 24) {
    screen.Create(w, h, 24);
  }
  wxNativePixelData data(screen);
  if (!data) return false;
  wxNativePixelData::Iterator row_start(data);
  for (int y = 0; y < h; ++y) {
    wxNativePixelData::Iterator out = row_start;
    const vexa_pixel* in = pixels.row(y);
    for (int x = 0; x < w; ++x, ++out) {
      out.Red() = in[x].red;
      out.Green() = in[x].green;
      out.Blue() = in[x].blue;
    }
    row_start.OffsetY(data, 1);
  }
  return true;
}
