// One of the confirmation dialogs of quitting and disconnecting: its words
// centred above a standard button row. It never blocks the main window,
// which keeps reading the game while the player decides; a button hides the
// dialog and reports which it was.
#pragma once

#include <wx/dialog.h>

#include <functional>

#include "app/logoff_dialogs.h"

class vexa_logoff_dialog : public wxDialog {
 public:
  using chosen_handler = std::function<void(logoff_dialog, logoff_dialog_button)>;

  vexa_logoff_dialog(wxWindow* parent, logoff_dialog dialog, chosen_handler chosen);

  // Centred on the parent; shown again when already up.
  void show_centred();

 private:
  void on_button(wxCommandEvent& event);

  logoff_dialog dialog_;
  wxWindow* affirmative_ = nullptr;
  chosen_handler chosen_;
};
