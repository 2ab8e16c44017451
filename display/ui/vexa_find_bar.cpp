/*
 * A search bar for a text pane's scrollback. It holds one vexa_scrollback_find for the pane being
 * searched, passes it the field's text on every edit along with the field's keys, and shows its
 * match count beside the field. The find object exists only between open and close, so every
 * handler checks for it. While the bar is open, a 100 ms timer polls for new text so that the
 * count follows incoming lines.
 */
#include "display/ui/vexa_find_bar.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <utility>

#include "display/ui/vexa_wx_key_event.h"
#include "display/vexa_scrollback_find.h"
#include "display/vexa_textctrl.h"

namespace {

constexpr int kNewTextMs = 100;
// The bar sits on the window's patterned background: a plain one of its own
// keeps the labels readable on every theme.
const wxColour kBarBackground(48, 48, 48);
const wxColour kBarText(255, 255, 255);

}  // namespace

// Starts hidden, and closed is called after each close that actually ends a search.
vexa_find_bar::vexa_find_bar(wxWindow* parent, std::function<void()> closed)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "find bar"),
      closed_(std::move(closed)),
      timer_(this) {
  field_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(240, -1), 0,
                          wxDefaultValidator, "find text");
  count_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(110, -1));
  wxButton* older = new wxButton(this, wxID_ANY, "Older", wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "find older");
  wxButton* newer = new wxButton(this, wxID_ANY, "Newer", wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "find newer");
  SetBackgroundColour(kBarBackground);
  wxStaticText* label = new wxStaticText(this, wxID_ANY, "Find:");
  label->SetForegroundColour(kBarText);
  count_->SetForegroundColour(kBarText);
  wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
  row->Add(field_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  row->Add(count_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
  row->Add(older, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  row->Add(newer, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  SetSizer(row);
  field_->Bind(wxEVT_TEXT, &vexa_find_bar::on_text, this);
  field_->Bind(wxEVT_KEY_DOWN, &vexa_find_bar::on_key, this);
  // A button click hands the focus back to the field, where the keys work.
  older->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (find_) find_->older();
    show_count();
    field_->SetFocus();
  });
  newer->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (find_) find_->newer();
    show_count();
    field_->SetFocus();
  });
  Bind(wxEVT_TIMER, &vexa_find_bar::on_timer, this);
  Hide();
}

// Stops the timer before the bar's members are destroyed.
vexa_find_bar::~vexa_find_bar() { timer_.Stop(); }

void vexa_find_bar::open(vexa_textctrl& pane) {
  // A search of another pane is closed and replaced. Reopening on the same pane keeps the current
  // search, and a new search starts from whatever the field still holds.
  if (!find_ || &find_->pane() != &pane) {
    if (find_) find_->close();
    find_ = std::make_unique<vexa_scrollback_find>(pane);
    find_->set_pattern(std::string(field_->GetValue().utf8_str()));
  }
  show_count();
  Show();
  timer_.Start(kNewTextMs);
  field_->SetFocus();
  // Selecting the old text lets typing replace it at once.
  field_->SelectAll();
}

void vexa_find_bar::close() {
  // A second close does nothing, and closed_ is not called again.
  if (!find_) return;
  timer_.Stop();
  find_->close();
  find_.reset();
  Hide();
  if (closed_) closed_();
}

bool vexa_find_bar::searching(const vexa_textctrl& pane) const { return find_ && &find_->pane() == &pane; }

std::string vexa_find_bar::count_text() const { return find_ ? find_->count_text() : std::string(); }

// The height the sizer asks for, which callers use for layout.
int vexa_find_bar::bar_height() const { return GetBestSize().GetHeight(); }

void vexa_find_bar::on_text(wxCommandEvent&) {
  if (!find_) return;
  find_->set_pattern(std::string(field_->GetValue().utf8_str()));
  show_count();
}

void vexa_find_bar::on_key(wxKeyEvent& event) {
  if (!find_) {
    event.Skip();
    return;
  }
  // The find object judges each key: close ends the search, handled refreshes the count, and
  // anything else goes back to the field.
  switch (find_->key(key_event_from(event))) {
    case vexa_scrollback_find::key_result::close:
      close();
      return;
    case vexa_scrollback_find::key_result::handled:
      show_count();
      return;
    case vexa_scrollback_find::key_result::not_handled:
      event.Skip();
      return;
  }
}

void vexa_find_bar::on_timer(wxTimerEvent&) {
  // The count is refreshed only when text_changed reports a change.
  if (find_ && find_->text_changed()) show_count();
}

// With no search open the count text is empty, which blanks the label.
void vexa_find_bar::show_count() { count_->SetLabel(wxString::FromUTF8(count_text())); }
