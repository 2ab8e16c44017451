// The application object: after the toolkit-free boot steps it decodes the
// images, applies the themes and opens the main window.
#pragma once

#include <wx/app.h>

class vexa_gui_app : public wxApp {
 public:
  bool OnInit() override;
  int OnExit() override;
};
