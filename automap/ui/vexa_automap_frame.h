// The automap's own top-level frame, for when the map is not docked in the
// main window: black behind the pane, sized to it.
#pragma once

#include <wx/frame.h>

class vexa_automap_frame : public wxFrame {
 public:
  explicit vexa_automap_frame(wxWindow* parent);
  // The client area takes the map's size. The frame never resizes the map
  // itself (as a frame with one child would): the map's size is its own.
  void fit_to(int width, int height);

 private:
  wxSize fitted_;
};
