// The button of one server-defined popup: a toggle labelled with the
// popup's name, down while its window is open. It owns the window. Opening
// and closing tell the server with "tvkwindow open NAME" and
// "tvkwindow close NAME"; the menu's check mark follows.
#pragma once

#include <string>
#include <utility>

#include "display/tolvik_button.h"
#include "display/vexa_popup_frame.h"

class vexa_button_actions;

// Where the popup's check mark lives: its item in the "&Popups" menu.
class vexa_popup_check_marks {
 public:
  virtual ~vexa_popup_check_marks() = default;
  // menu_id is -1 for a popup without a menu item.
  virtual void set_popup_checked(int menu_id, bool checked) = 0;
};

class vexa_popup_button : public tolvik_button {
 public:
  static constexpr size_t kMaxOpenCommand = 255;

  // Both references outlive the button.
  vexa_popup_button(const char* name, vexa_button_actions& actions, vexa_popup_check_marks& marks);
  ~vexa_popup_button() override;

  const std::string& name() const { return name_; }
  void set_window(vexa_popup_frame_ptr window) { window_ = std::move(window); }
  vexa_popup_frame* window() const { return window_.get(); }
  // Cut to 255 characters.
  void set_open_command(const char* command);
  const std::string& open_command() const { return open_command_; }
  void set_menu_id(int id) { menu_id_ = id; }
  int menu_id() const { return menu_id_; }

  // Opens the window when hidden, else closes it. The commands to the
  // server go last, after every change to the window: a command may end the
  // connection and delete this button before the call returns.
  void toggle_state();
  // The window's close box: hidden, not destroyed, and the server told.
  void window_closed();
  // The toolkit deleted the window itself (its parent went): only forget it.
  void window_gone() { (void)window_.release(); }

 protected:
  void clicked() override { toggle_state(); }

 private:
  void open();
  void close();

  std::string name_;
  std::string open_command_;
  int menu_id_ = -1;
  vexa_button_actions& actions_;
  vexa_popup_check_marks& marks_;
  vexa_popup_frame_ptr window_;
};
