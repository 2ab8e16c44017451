// The automap's own top-level frame, for when the map is not docked in the
// main window: black behind the pane, sized to it.
#pragma once

#include <wx/frame.h>

class vexa_automap_frame : public wxFrame {
 public:
  explicit vexa_automap_frame(wxWindow* parent);
  // The client area takes the pane's size.
  void fit_to(const wxWindow& pane);
};
