#include "automap/ui/vexa_automap_frame.h"

#include <algorithm>

vexa_automap_frame::vexa_automap_frame(wxWindow* parent)
    : wxFrame(
          parent, wxID_ANY, "Quorvane Map", wxDefaultPosition, wxDefaultSize,
          wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT) {
  SetName("vexa frame Quorvane Map");
  SetBackgroundColour(*wxBLACK);
  Bind(wxEVT_SIZE, [](wxSizeEvent&) {});
}

// The frame has no resize border: a window manager takes its size from the
// size hints, so they hold the map's size too.
void vexa_automap_frame::fit_to(int width, int height) {
  const wxSize size(std::max(width, 1), std::max(height, 1));
  if (size == GetClientSize() && size == fitted_) return;
  fitted_ = size;
  // The old hints go first: a frame cannot grow past its old maximum.
  SetMinClientSize(wxDefaultSize);
  SetMaxClientSize(wxDefaultSize);
  SetClientSize(size);
  SetMinClientSize(size);
  SetMaxClientSize(size);
}
