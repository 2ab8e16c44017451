/*
 * Switches game output between the main display and popup displays. append and divert both go
 * through redirect_to. It first ends any redirect in force, then looks the popup up by name, and
 * falls back to the main display with a notice when no popup has that name. end_redirect undoes a
 * divert when one is active, and otherwise undoes an append.
 */
#include "display/vexa_output_router.h"

#include "display/vexa_ansi_display.h"

vexa_output_router::vexa_output_router(vexa_ansi_display& main_display, vexa_popup_displays& popups)
    : main_(main_display), popups_(popups), current_(&main_display) {}

void vexa_output_router::append(const char* name) { redirect_to(name); }

void vexa_output_router::divert(const char* name) {
  vexa_ansi_display* display = redirect_to(name);
  if (!display) return;
  // A display that is already suspended is cleared but not recorded in diverted_, so undivert
  // leaves it suspended.
  if (!display->stream().suspended()) {
    display->suspend_updates();
    diverted_ = display;
  }
  display->clear_history();
}

vexa_ansi_display* vexa_output_router::redirect_to(const char* name) {
  end_redirect();
  vexa_ansi_display* display = popups_.popup_display(name ? name : "");
  if (!display) {
    current_ = &main_;
    main_.reset_colors();
    main_.display_text("\n");
    main_.display_text("Sorry, no popup window by that name has been defined.\n");
    main_.display_text("\n");
    return nullptr;
  }
  current_ = display;
  return display;
}

void vexa_output_router::end_redirect() {
  if (diverted_) {
    undivert();
  } else if (current_ != &main_) {
    unappend();
  }
}

void vexa_output_router::unappend() {
  // The main display keeps the player's scroll position.
  if (current_ != &main_) current_->unlock_scrolling();
  current_ = &main_;
}

void vexa_output_router::undivert() {
  if (vexa_ansi_display* display = diverted_) {
    diverted_ = nullptr;
    // The position is read before resuming and set again afterwards, so the view keeps its place
    // through the resume.
    const int position = display->display_pos();
    display->resume_updates();
    display->set_display_pos(position);
  }
  current_ = &main_;
}

void vexa_output_router::popups_cleared() {
  current_ = &main_;
  diverted_ = nullptr;
}
