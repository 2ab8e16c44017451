/*
 * Copies a decoded toolkit image pixel by pixel into a vexa_bitmap of the same size, taking colour
 * from the packed RGB bytes and transparency from the separate alpha plane.
 */
#include "display/ui/vexa_bitmap_from_image.h"

#include <wx/image.h>

vexa_bitmap vexa_bitmap_from_image(const wxImage& image) {
  if (!image.IsOk()) return vexa_bitmap();
  wxImage source = image;
  if (!source.HasAlpha()) source.InitAlpha();  // the mask becomes alpha 0
  const int w = source.GetWidth();
  const int h = source.GetHeight();
  vexa_bitmap out(w, h);
  const unsigned char* rgb = source.GetData();
  const unsigned char* alpha = source.GetAlpha();
  for (int y = 0; y < h; ++y) {
    vexa_pixel* row = out.row(y);
    if (!row) break;
    for (int x = 0; x < w; ++x) {
      // Both planes are row-major with no padding: pixel (x, y) is byte 3i of the RGB data and
      // byte i of the alpha; in a 10-wide image, (2, 1) gives i = 12.
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
      row[x] = vexa_pixel{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], alpha ? alpha[i] : uint8_t{255}};
    }
  }
  return out;
}
