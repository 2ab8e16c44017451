/*
 * Builds one quit or disconnect confirmation dialog from the words logoff_dialog_words gives for
 * its kind. It shows without blocking, and each button hides the dialog and reports the dialog
 * kind and button to the chosen handler.
 */
#include "app/ui/vexa_logoff_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <utility>

namespace {

constexpr int kBorder = 10;

}  // namespace

// The title is read from the words here, before the body below reads them again for the message
// and buttons.
vexa_logoff_dialog::vexa_logoff_dialog(wxWindow* parent, logoff_dialog dialog, chosen_handler chosen)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(logoff_dialog_words(dialog).title)),
      dialog_(dialog),
      chosen_(std::move(chosen)) {
  const logoff_dialog_text& words = logoff_dialog_words(dialog);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(words.message), wxDefaultPosition,
                               wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL),
              0, wxALL | wxALIGN_CENTER_HORIZONTAL, kBorder);
  auto* buttons = new wxStdDialogButtonSizer();
  auto* affirmative = new wxButton(this, wxID_OK, wxString::FromUTF8(words.affirmative));
  // Kept so show_centred can move focus to it.
  affirmative_ = affirmative;
  buttons->AddButton(affirmative);
  // The No button exists only when the words define a negative choice.
  if (words.negative) buttons->AddButton(new wxButton(this, wxID_NO, wxString::FromUTF8(words.negative)));
  buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
  // Realize arranges the buttons in the platform's standard order by their ids.
  buttons->Realize();
  column->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, kBorder);
  SetSizerAndFit(column);
  affirmative->SetDefault();
  // Escape and the close box come here as Cancel.
  Bind(wxEVT_BUTTON, &vexa_logoff_dialog::on_button, this);
}

void vexa_logoff_dialog::show_centred() {
  if (IsShown()) Hide();
  CentreOnParent();
  Show();
  Raise();
  // Return takes the safe way out, never the one that drops the character.
  affirmative_->SetFocus();
}

// One handler serves every button, told apart by its standard id.
void vexa_logoff_dialog::on_button(wxCommandEvent& event) {
  logoff_dialog_button button;
  switch (event.GetId()) {
    case wxID_OK:
      button = logoff_dialog_button::affirmative;
      break;
    case wxID_NO:
      button = logoff_dialog_button::negative;
      break;
    case wxID_CANCEL:
      button = logoff_dialog_button::cancel;
      break;
    default:
      // Any other button id goes on to the toolkit's default handling.
      event.Skip();
      return;
  }
  // Hidden before the handler runs, so the handler sees the dialog already off screen.
  Hide();
  chosen_(dialog_, button);
}
