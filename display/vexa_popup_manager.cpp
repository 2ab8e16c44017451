/*
 * Owns the popup buttons and their windows. create_window builds a button and a window from a
 * server message. The button goes either on the bar, newest first, or into a menu-only list, and
 * it gets a menu item. Lookups, numbered toggles and menu choices search both lists, bar first.
 * clear and the destructor send output back to the main display before any display is destroyed.
 */
#include "display/vexa_popup_manager.h"

#include <algorithm>
#include <cstring>

#include "client_interface/tolvik_rpc_messages.pb.h"
#include "core/vexa_log.h"
#include "core/vexa_word_helpers.h"
#include "display/tolvik_ansi_window.h"
#include "display/vexa_popup_geometry.h"

vexa_popup_manager::vexa_popup_manager(vexa_button_view& view, vexa_button_actions& actions,
                                       vexa_popup_frame_factory& frames, vexa_popup_geometry_store& geometry,
                                       vexa_popup_menu_view& menu_view)
    : vexa_button_group(view), actions_(actions), frames_(frames), geometry_(geometry), menu_view_(menu_view) {}

vexa_popup_manager::~vexa_popup_manager() {
  // The router must stop writing to popup displays before remove_all runs and the lists destroy
  // the windows.
  if (router_) router_->popups_cleared();
  remove_all();
}

template <typename Fn>
void vexa_popup_manager::for_each_button(Fn fn) const {
  // Bar buttons come first and menu-only buttons after them; toggle numbers use the same order.
  for (const auto& button : bar_) fn(*button);
  for (const auto& button : menu_only_) fn(*button);
}

void vexa_popup_manager::on_resize(int, int height) {
  bar_height_ = height;
  layout();
}

void vexa_popup_manager::set_font(const vexa_font* font) {
  font_ = font;
  for_each_button([font](vexa_popup_button& button) { button.set_font(font); });
}

// Squares of the bar's height less 7, left to right, newest first.
void vexa_popup_manager::layout() {
  // The side is at least 1. For example, a 31-pixel bar gives 24-pixel squares, each placed
  // kBarMargin after the one before.
  const int side = std::max(1, bar_height_ - 7);
  for (size_t k = 0; k < bar_.size(); ++k) {
    bar_[k]->place(kBarMargin + static_cast<int>(k) * (side + kBarMargin), kBarMargin, side, side);
  }
}

void vexa_popup_manager::create_window(const tolvik_rpc::popup_window& message) {
  const char* name = message.name().c_str();
  if (!*name) {
    if (log_level > 1) log_printf("Error in vexa_popup_manager::create_window(), no name.\n");
    return;
  }
  if (message.display_name().empty()) {
    if (log_level > 1) log_printf("Error in vexa_popup_manager::create_window(), no title.\n");
    return;
  }
  // A name already in use is ignored, so a repeated message does not create a second popup.
  if (find_button(name)) return;
  // Past kMaxPopups every further popup is refused. The refusal is logged only once, until clear
  // resets refusal_logged_.
  if (bar_.size() + menu_only_.size() >= kMaxPopups) {
    if (!refusal_logged_ && log_level > 1) {
      log_printf("Warning in vexa_popup_manager::create_window(), %d popup windows already, '%s' and any more "
                 "refused.\n",
                 static_cast<int>(kMaxPopups), name);
    }
    refusal_logged_ = true;
    return;
  }

  // The manager itself is the button's check-mark target.
  auto button = std::make_unique<vexa_popup_button>(name, actions_, *this);
  button->set_font(font_);
  // The window is set up before the menu item exists, so the button's menu id is still -1 at that
  // point.
  set_up_window(*button, message);
  button->set_menu_id(menu_.add_popup(name));
  menu_view_.popup_menu_changed();
  // A menuonly popup is hidden, gets no place in the layout and is reached through the menu or
  // through toggle numbers after the bar's.
  if (word_in_list("menuonly", message.options().c_str())) {
    button->set_shown(false);
    menu_only_.insert(menu_only_.begin(), std::move(button));
    return;
  }
  add(*button);
  // Inserting at the front keeps the newest first, so existing bar buttons shift right and their
  // toggle numbers grow by one.
  bar_.insert(bar_.begin(), std::move(button));
  layout();
}

void vexa_popup_manager::set_up_window(vexa_popup_button& button, const tolvik_rpc::popup_window& message) {
  vexa_popup_frame_ptr window = frames_.create_popup_frame(message.display_name().c_str(), button);
  tolvik_ansi_window& display = window->display();
  display.set_lock_disabled(1);
  display.set_border_enabled(0);
  display.set_top_anchored(1);

  // The saved position and pixel size carry over. Columns and rows always come from the message
  // and are stored back with the record.
  popup_geometry record = geometry_.lookup_popup(button.name().c_str());
  record.columns = clamp_popup_columns(message.columns());
  record.rows = clamp_popup_rows(message.rows());
  int glyph_width = 0, line_height = 0;
  display.cell_size(glyph_width, line_height);
  vexa_popup_size screen{};
  window->display_size(&screen.width, &screen.height);
  const vexa_popup_size size = popup_client_size(record, glyph_width, line_height, screen);
  window->set_client_size(size.width, size.height);
  if (!message.command().empty()) button.set_open_command(message.command().c_str());
  window->move(record.x, record.y);
  geometry_.store_popup(record);

  const char* options = message.options().c_str();
  if (word_in_list("noscroll", options)) display.show_scrollbar(0);
  if (word_in_list("nowrap", options)) display.set_linewrap(0);
  button.set_window(std::move(window));
}

vexa_popup_button* vexa_popup_manager::find_button(const char* name) const {
  vexa_popup_button* found = nullptr;
  for_each_button([&](vexa_popup_button& button) {
    // The first match wins. A null name is compared as the empty string.
    if (!found && std::strcmp(button.name().c_str(), name ? name : "") == 0) found = &button;
  });
  return found;
}

vexa_popup_frame* vexa_popup_manager::find(const char* name) const {
  const vexa_popup_button* button = find_button(name);
  return button ? button->window() : nullptr;
}

vexa_ansi_display* vexa_popup_manager::popup_display(const char* name) {
  vexa_popup_frame* window = find(name);
  return window ? &window->display() : nullptr;
}

vexa_popup_button* vexa_popup_manager::button_with_menu_id(int id) const {
  vexa_popup_button* found = nullptr;
  for_each_button([&](vexa_popup_button& button) {
    // There is no early stop, so the last button carrying the id wins.
    if (button.menu_id() == id) found = &button;
  });
  return found;
}

void vexa_popup_manager::toggle(int n) {
  // n counts from 1. The numbers from 1 to the bar's size are bar buttons in bar order, and
  // menu-only buttons follow. For example, with 3 bar buttons, n = 4 is the newest menu-only
  // popup.
  if (n <= 0) return;
  const size_t index = static_cast<size_t>(n - 1);
  vexa_popup_button* button = nullptr;
  if (index < bar_.size()) {
    button = bar_[index].get();
  } else if (index - bar_.size() < menu_only_.size()) {
    button = menu_only_[index - bar_.size()].get();
  }
  if (button) button->toggle_state();
}

bool vexa_popup_manager::menu_choice(int id) {
  if (id == vexa_popup_menu::kResetPositionsId) {
    reset_positions();
    return true;
  }
  // A popup id counts as handled even when no button carries it.
  if (!menu_.is_popup_id(id)) return false;
  if (vexa_popup_button* button = button_with_menu_id(id)) button->toggle_state();
  return true;
}

void vexa_popup_manager::set_popup_checked(int menu_id, bool checked) {
  // A button without a menu item reports id -1. Any id that is_popup_id rejects changes nothing.
  if (!menu_.is_popup_id(menu_id)) return;
  menu_.set_checked(menu_id, checked);
  menu_view_.set_popup_menu_check(menu_id, checked);
}

void vexa_popup_manager::save_positions() {
  for_each_button([this](vexa_popup_button& button) {
    const vexa_popup_frame* window = button.window();
    if (!window) return;
    popup_geometry record = geometry_.lookup_popup(button.name().c_str());
    int frame_width = 0, frame_height = 0;
    // Only the position is kept from frame_rect. The stored size is the client size, which
    // popup_client_size uses as it is.
    window->frame_rect(&record.x, &record.y, &frame_width, &frame_height);
    window->client_size(&record.width, &record.height);
    geometry_.store_popup(record);
  });
}

void vexa_popup_manager::reset_positions() {
  for_each_button([this](vexa_popup_button& button) {
    vexa_popup_frame* window = button.window();
    if (!window) return;
    popup_geometry record = geometry_.lookup_popup(button.name().c_str());
    // A zero width makes popup_client_size compute the size from columns and rows instead of the
    // saved pixels.
    record.width = 0;
    int glyph_width = 0, line_height = 0;
    window->display().cell_size(glyph_width, line_height);
    vexa_popup_size screen{};
    window->display_size(&screen.width, &screen.height);
    const vexa_popup_size size = popup_client_size(record, glyph_width, line_height, screen);
    window->move(kPopupHomeX, kPopupHomeY);
    window->set_client_size(size.width, size.height);
    // Zero width and height in the stored record make a later setup for this name size the window
    // from cells again.
    record.x = record.y = record.width = record.height = 0;
    geometry_.store_popup(record);
  });
}

void vexa_popup_manager::clear() {
  // Positions are saved while the windows still exist.
  save_positions();
  // Text must not go on into a display about to be deleted.
  if (router_) router_->popups_cleared();
  remove_all();
  // remove_all takes the buttons out of the group first. Clearing the lists then destroys each
  // button, and each button's destructor destroys its window.
  bar_.clear();
  menu_only_.clear();
  refusal_logged_ = false;
  menu_.clear();
  menu_view_.popup_menu_changed();
  view().request_repaint();
}

void vexa_popup_manager::flash_all() {
  // Only bar buttons flash; menu-only buttons are hidden.
  for (const auto& button : bar_) button->flash();
}
