#include "display/ui/vexa_wx_glyph_source.h"

#include <wx/dcmemory.h>
#include <wx/rawbmp.h>

#include "automap/vexa_bitmap.h"

void vexa_wx_glyph_source::measure(char c, int& width, int& height) const {
  wxBitmap scratch(1, 1, 24);
  wxMemoryDC dc(scratch);
  dc.SetFont(font_);
  wxCoord w = 0;
  wxCoord h = 0;
  dc.GetTextExtent(wxString(wxUniChar(static_cast<unsigned char>(c))), &w, &h);
  width = w;
  height = h;
}

void vexa_wx_glyph_source::draw(char c, vexa_bitmap& glyph) const {
  const int w = glyph.width();
  const int h = glyph.height();
  if (w < 1 || h < 1) return;
  wxBitmap image(w, h, 24);
  {
    wxMemoryDC dc(image);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    dc.SetFont(font_);
    dc.SetTextForeground(*wxWHITE);
    dc.SetBackgroundMode(wxTRANSPARENT);
    dc.DrawText(wxString(wxUniChar(static_cast<unsigned char>(c))), 0, 0);
  }
  wxNativePixelData data(image);
  if (!data) return;
  wxNativePixelData::Iterator row_start(data);
  for (int y = 0; y < h; ++y) {
    wxNativePixelData::Iterator in = row_start;
    vexa_pixel* out = glyph.row(y);
    for (int x = 0; x < w; ++x, ++in) {
      out[x].red = in.Red();
      out[x].green = in.Green();
      out[x].blue = in.Blue();
      out[x].alpha = 255;
    }
    row_start.OffsetY(data, 1);
  }
}
