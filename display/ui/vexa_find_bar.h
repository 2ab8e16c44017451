// The find bar along the bottom of a text display: a text field, the count
// and buttons for the older and the newer match. It hands what is typed and
// pressed to the toolkit-free find and shows the count it gives back; new
// text is taken in on a timer while the bar shows.
#pragma once

#include <wx/panel.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <string>

class vexa_scrollback_find;
class vexa_textctrl;
class wxButton;
class wxStaticText;
class wxTextCtrl;
class wxKeyEvent;
class wxCommandEvent;

class vexa_find_bar : public wxPanel {
 public:
  // closed: after Escape or close(), once the bar is hidden.
  vexa_find_bar(wxWindow* parent, std::function<void()> closed);
  ~vexa_find_bar() override;

  // Searches pane (the pane outlives the search or close() comes first);
  // the text field takes the focus, its text selected.
  void open(vexa_textctrl& pane);
  void close();
  bool searching(const vexa_textctrl& pane) const;
  bool is_open() const { return find_ != nullptr; }
  // "3 of 17", "No matches" or "".
  std::string count_text() const;
  int bar_height() const;

 private:
  void on_text(wxCommandEvent& event);
  void on_key(wxKeyEvent& event);
  void on_timer(wxTimerEvent& event);
  void show_count();

  std::function<void()> closed_;
  std::unique_ptr<vexa_scrollback_find> find_;
  wxTextCtrl* field_ = nullptr;
  wxStaticText* count_ = nullptr;
  wxTimer timer_;
};
