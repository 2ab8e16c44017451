// The top-level frame every window of the client is built on: the main
// window, the automap's own frame and the popup windows.
#pragma once

#include <wx/frame.h>

class vexa_frame : public wxFrame {
 public:
  vexa_frame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
             long style);
};
