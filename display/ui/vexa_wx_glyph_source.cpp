/*
 * Measures and draws single characters in a wx font. measure selects a 1×1 scratch bitmap into a
 * memory DC just to read the text extent. draw renders white text on black into a 24-bit bitmap
 * and copies its RGB values into the glyph row by row.
 */
#include "display/ui/vexa_wx_glyph_source.h"

#include <wx/dcmemory.h>
#include <wx/rawbmp.h>

#include "automap/vexa_bitmap.h"

namespace {

// The cast through unsigned char turns bytes 128..255 into code points 128..255, not negative
// values.
wxString one_character(char c) { return wxString(static_cast<wxUniChar>(static_cast<unsigned char>(c))); }

}  // namespace

void vexa_wx_glyph_source::measure(char c, int& width, int& height) const {
  // A memory DC measures only with a bitmap selected.
  wxBitmap scratch(1, 1, 24);
  wxMemoryDC dc(scratch);
  dc.SetFont(font_);
  wxCoord w = 0;
  wxCoord h = 0;
  dc.GetTextExtent(one_character(c), &w, &h);
  width = w;
  height = h;
}

void vexa_wx_glyph_source::draw(char c, vexa_bitmap& glyph) const {
  const int w = glyph.width();
  const int h = glyph.height();
  // A zero-sized glyph is left as it is.
  if (w < 1 || h < 1) return;
  wxBitmap image(w, h, 24);
  {
    // The inner scope ends the DC, which deselects the bitmap before its raw pixels are read.
    wxMemoryDC dc(image);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    dc.SetFont(font_);
    dc.SetTextForeground(*wxWHITE);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.DrawText(one_character(c), 0, 0);
  }
  wxNativePixelData data(image);
  // If raw pixel access fails, the glyph keeps whatever it held.
  if (!data) return;
  wxNativePixelData::Iterator row_start(data);
  for (int y = 0; y < h; ++y) {
    wxNativePixelData::Iterator in = row_start;
    vexa_pixel* out = glyph.row(y);
    for (int x = 0; x < w; ++x, ++in) {
      out[x].red = in.Red();
      out[x].green = in.Green();
      out[x].blue = in.Blue();
    }
    row_start.OffsetY(data, 1);
  }
}
