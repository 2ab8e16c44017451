/*
 * Draws a pixel buffer onto a device context. On GTK 3 it first hands the buffer's memory straight
 * to cairo; otherwise it copies the pixels into a reused 24-bit toolkit bitmap. It also checks
 * whether a window's update region lies wholly under its shown children, so that a paint can be
 * skipped.
 */
#include "display/ui/vexa_screen_copy.h"

#include <wx/graphics.h>
#include <wx/menu.h>
#include <wx/rawbmp.h>
#include <wx/region.h>

#include "automap/vexa_bitmap.h"

#ifdef __WXGTK3__
#include <cairo.h>

namespace {

// The buffer's words are cairo's RGB24 words on a little-endian machine.
static_assert(sizeof(vexa_pixel) == 4, "one 32-bit word a pixel");
constexpr bool kLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

bool draw_with_cairo(wxDC& dc, const vexa_bitmap& pixels, int x, int y) {
  // On a big-endian machine the word layout does not match RGB24, so the caller falls back to the
  // bitmap copy.
  if (!kLittleEndian) return false;
  wxGraphicsContext* context = dc.GetGraphicsContext();
  auto* cr = context ? static_cast<cairo_t*>(context->GetNativeContext()) : nullptr;
  if (!cr) return false;
  // Cairo only reads the words: the surface lives for this call.
  auto* data = reinterpret_cast<unsigned char*>(const_cast<vexa_pixel*>(pixels.row(0)));
  // RGB24: 32-bit words 0x??RRGGBB, the high byte unused.
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(data, CAIRO_FORMAT_RGB24, pixels.width(), pixels.height(), pixels.width() * 4);
  // A surface that failed is still destroyed, and false sends the caller to the fallback.
  const bool made = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  if (made) {
    cairo_save(cr);
    cairo_set_source_surface(cr, surface, x, y);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_surface_destroy(surface);
  return made;
}

}  // namespace
#endif

bool draw_pixels(wxDC& dc, const vexa_bitmap& pixels, int x, int y, wxBitmap& fallback) {
  if (pixels.width() < 1 || pixels.height() < 1) return false;
#ifdef __WXGTK3__
  if (draw_with_cairo(dc, pixels, x, y)) return true;
#endif
  if (!copy_to_screen_bitmap(pixels, fallback)) return false;
  dc.DrawBitmap(fallback, x, y, false);
  return true;
}

bool update_hidden_by_children(wxWindow& window) {
  wxRegion bare(window.GetUpdateRegion());
  for (wxWindow* child : window.GetChildren()) {
    // IsKindOf, not wxDynamicCast: that casts before it checks.
    if (child->IsShown() && !child->IsTopLevel() && !child->IsKindOf(wxCLASSINFO(wxMenuBar))) {
      // Top-level children are separate frames and the menu bar is left out too, so only the other
      // shown children are taken from the region.
      bare.Subtract(child->GetRect());
    }
  }
  return bare.IsEmpty();
}

bool copy_to_screen_bitmap(const vexa_bitmap& pixels, wxBitmap& screen) {
  const int w = pixels.width();
  const int h = pixels.height();
  if (w < 1 || h < 1) return false;
  // The bitmap is made again only when it is missing or differs in size or depth, so repeated
  // paints of a buffer of the same size reuse it.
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
