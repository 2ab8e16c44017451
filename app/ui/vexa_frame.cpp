/*
 * A wxFrame whose toolkit name is "vexa frame " followed by its title.
 */
#include "app/ui/vexa_frame.h"

vexa_frame::vexa_frame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                       const wxSize& size, long style)
    : wxFrame(parent, id, title, position, size, style) {
  SetName("vexa frame " + title);
}
