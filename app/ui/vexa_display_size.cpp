/*
 * Finds the usable size of the display a window is on, with logged fallbacks when the toolkit
 * reports nonsense. It also places a window at the centre of the main window before showing it.
 */
#include "app/ui/vexa_display_size.h"

#include <wx/display.h>
#include <wx/window.h>

#include "app/ui/vexa_mw.h"
#include "core/vexa_log.h"

bool get_display_size(const wxWindow* window, int* width, int* height) {
  // GetFromWindow gives wxNOT_FOUND for a window on no display, which falls back to display 0 on
  // the next line.
  const int index = window ? wxDisplay::GetFromWindow(window) : 0;
  const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
  bool ok = true;
  *width = area.GetWidth();
  *height = area.GetHeight();
  // Each dimension is checked separately, so a good width is kept when only the height is bad.
  if (*width <= 0) {
    if (log_level > 0) log_printf("Error in OnInit(), got bogus screen/display xsize of %d.  Setting to 640.\n", *width);
    *width = 640;
    ok = false;
  }
  if (*height <= 0) {
    if (log_level > 0) log_printf("Error in OnInit(), got bogus screen/display ysize of %d.  Setting to 480.\n", *height);
    *height = 480;
    ok = false;
  }
  if (log_level > 1) log_printf("OnInit(), got screen/display size of %d, %d.\n", *width, *height);
  return ok;
}

void centre_and_show(wxWindow* window) {
  if (!window) return;
  if (vexa_mw* main = vexa_mw::instance()) {
    const wxRect frame = main->GetScreenRect();
    const wxSize size = window->GetSize();
    // Integer halves, e.g. a frame at x 100 that is 984 wide and a 400-wide window give x 392.
    // Without a main window the position stays unchanged.
    window->Move(frame.x + (frame.width - size.GetWidth()) / 2, frame.y + (frame.height - size.GetHeight()) / 2);
  }
  if (window->IsShown()) window->Hide();
  window->Show();
}
