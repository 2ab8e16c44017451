/*
 * Opens and closes a popup's window. Each direction sets the menu check mark, the button state and
 * the window, then returns focus, and only then sends the server commands. Nothing touches the
 * button after a command that may delete it.
 */
#include "display/vexa_popup_button.h"

#include "core/vexa_log.h"
#include "display/vexa_button_actions.h"
#include "display/vexa_popup_geometry.h"

vexa_popup_button::vexa_popup_button(const char* name, vexa_button_actions& actions, vexa_popup_check_marks& marks)
    : name_(name ? name : ""), actions_(actions), marks_(marks) {
  set_label(name_);
  set_toggle(true);
}

// The window goes before the button it reports to.
vexa_popup_button::~vexa_popup_button() { window_.reset(); }

void vexa_popup_button::set_open_command(const char* command) {
  // A null command is stored as empty. A longer command keeps only its first 255 characters.
  open_command_ = std::string(command ? command : "").substr(0, kMaxOpenCommand);
}

void vexa_popup_button::toggle_state() {
  if (!window_) {
    if (log_level > 1) log_printf("Error in vexa_popup_button::toggle_state(), no target?\n");
    return;
  }
  if (window_->is_shown()) {
    close();
  } else {
    open();
  }
}

void vexa_popup_button::window_closed() { close(); }

// Locals only once the first command is sent.
void vexa_popup_button::close() {
  marks_.set_popup_checked(menu_id_, false);
  set_state(kUp);
  if (window_) window_->hide();
  vexa_button_actions& actions = actions_;
  actions.return_focus();
  const std::string close_line = "tvkwindow close " + name_;
  actions.process_command(close_line.c_str(), false, button_command_source::server);
}

void vexa_popup_button::open() {
  marks_.set_popup_checked(menu_id_, true);
  set_state(kDown);
  // open uses window_ without checking it; only toggle_state checks that a window exists.
  window_->show();
  int x = 0, y = 0, width = 0, height = 0;
  window_->frame_rect(&x, &y, &width, &height);
  vexa_popup_size display{};
  window_->display_size(&display.width, &display.height);
  // Checks the shown frame's position against the display's usable area and resets a coordinate
  // that lies too near an edge.
  keep_popup_on_display(&x, &y, width, display);
  window_->move(x, y);
  vexa_button_actions& actions = actions_;
  actions.popup_opened(name_.c_str(), window_->title().c_str());
  actions.return_focus();
  const std::string open_line = "tvkwindow open " + name_;
  // Copied before the first command is sent, because that command may delete the button and its
  // open_command_.
  const std::string command_line = open_command_;
  actions.process_command(open_line.c_str(), false, button_command_source::server);
  actions.process_command(command_line.c_str(), false, button_command_source::server);
}
