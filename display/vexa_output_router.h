// Which display receives game text now: the main display, or a popup's
// display between "append" and "unappend" or "divert" and "undivert". A
// divert suspends the popup's display and clears it, so that the diverted
// text replaces what it showed once the undivert lets it through.
#pragma once

class vexa_ansi_display;

// The popups' displays by name.
class vexa_popup_displays {
 public:
  virtual ~vexa_popup_displays() = default;
  // Null when no popup has this name.
  virtual vexa_ansi_display* popup_display(const char* name) = 0;
};

class vexa_output_router {
 public:
  // Both outlive the router.
  vexa_output_router(vexa_ansi_display& main_display, vexa_popup_displays& popups);

  vexa_ansi_display& current() const { return *current_; }
  bool diverted() const { return diverted_ != nullptr; }

  // A new "append" or "divert" ends the one in force first. An unknown name
  // leaves output on the main display, with a notice there.
  void append(const char* name);
  void divert(const char* name);
  void unappend();
  // Resumes only the display a divert suspended: a display the player
  // suspended stays so.
  void undivert();
  // The popups are about to be deleted: output goes back to the main display.
  void popups_cleared();

 private:
  vexa_ansi_display* redirect_to(const char* name);
  void end_redirect();

  vexa_ansi_display& main_;
  vexa_popup_displays& popups_;
  vexa_ansi_display* current_;
  vexa_ansi_display* diverted_ = nullptr;
};
