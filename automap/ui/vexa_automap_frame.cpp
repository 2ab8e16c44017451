#include "automap/ui/vexa_automap_frame.h"

vexa_automap_frame::vexa_automap_frame(wxWindow* parent)
    : wxFrame(
          parent, wxID_ANY, "Quorvane Map", wxDefaultPosition, wxDefaultSize,
          wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT) {
  SetName("vexa frame Quorvane Map");
  SetBackgroundColour(*wxBLACK);
}

void vexa_automap_frame::fit_to(const wxWindow& pane) { SetClientSize(pane.GetSize()); }
