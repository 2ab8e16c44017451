// The server-defined popup windows: their buttons in the popup bar (newest
// first) or, for "menuonly" popups, in a list of their own, their items in
// the "&Popups" menu and their saved geometry. The bar is this button
// group; each button owns its popup's window. Popups live from the server's
// message until clear() on disconnect; a server may define at most
// kMaxPopups of them per connection.
#pragma once

#include <memory>
#include <vector>

#include "display/vexa_button_group.h"
#include "display/vexa_output_router.h"
#include "display/vexa_popup_button.h"
#include "display/vexa_popup_menu.h"

namespace tolvik_rpc {
class popup_window;
}
class vexa_button_actions;
class vexa_popup_geometry_store;

class vexa_popup_manager : public vexa_button_group, public vexa_popup_check_marks, public vexa_popup_displays {
 public:
  static constexpr int kBarMargin = 4;
  // Live popups per connection: each is a frame with its own display, so a
  // server that defines thousands must not get them.
  static constexpr size_t kMaxPopups = 32;

  // Every reference outlives the manager.
  vexa_popup_manager(vexa_button_view& view, vexa_button_actions& actions, vexa_popup_frame_factory& frames,
                     vexa_popup_geometry_store& geometry, vexa_popup_menu_view& menu_view);
  ~vexa_popup_manager() override;

  // vexa_button_group: the bar's size and the labels' font.
  void on_resize(int width, int height) override;
  void set_font(const vexa_font* font) override;

  // A new popup, hidden, from the server's definition; an existing name
  // changes nothing, and one beyond kMaxPopups is refused (logged once
  // until the next clear()).
  void create_window(const tolvik_rpc::popup_window& message);
  // The window of the popup with this name (bar first), or null.
  vexa_popup_frame* find(const char* name) const;
  // The n-th popup from 1, the bar's from its front first, then the
  // menu-only ones; n <= 0 does nothing.
  void toggle(int n);
  // A choice in the "&Popups" menu; false for an id that is not its own.
  bool menu_choice(int id);
  void save_positions();
  // Every window to (48, 48) at the size its columns and rows give.
  void reset_positions();
  // On disconnect: positions saved, output back to the main display, every
  // popup deleted and the menu back to "Not Connected".
  void clear();
  void flash_all();

  // Told before the popups' displays go; null for none.
  void set_output_router(vexa_output_router* router) { router_ = router; }

  const vexa_popup_menu& menu() const { return menu_; }
  const std::vector<std::unique_ptr<vexa_popup_button>>& bar_buttons() const { return bar_; }
  const std::vector<std::unique_ptr<vexa_popup_button>>& menu_only_buttons() const { return menu_only_; }

  // vexa_popup_check_marks
  void set_popup_checked(int menu_id, bool checked) override;
  // vexa_popup_displays
  vexa_ansi_display* popup_display(const char* name) override;

 private:
  vexa_popup_button* find_button(const char* name) const;
  vexa_popup_button* button_with_menu_id(int id) const;
  template <typename Fn>
  void for_each_button(Fn fn) const;
  void set_up_window(vexa_popup_button& button, const tolvik_rpc::popup_window& message);
  void layout();

  vexa_button_actions& actions_;
  vexa_popup_frame_factory& frames_;
  vexa_popup_geometry_store& geometry_;
  vexa_popup_menu_view& menu_view_;
  vexa_output_router* router_ = nullptr;
  const vexa_font* font_ = nullptr;
  int bar_height_ = 0;
  bool refusal_logged_ = false;
  vexa_popup_menu menu_;
  std::vector<std::unique_ptr<vexa_popup_button>> bar_;        // newest first
  std::vector<std::unique_ptr<vexa_popup_button>> menu_only_;  // newest first
};
