/*
 * Keeps the "&Popups" menu as data. add_popup numbers and labels a new item and puts it on top,
 * set_checked and checked find items by id, and entries() turns the list into what the main window
 * builds its menu from.
 */
#include "display/vexa_popup_menu.h"

#include "core/vexa_log.h"

int vexa_popup_menu::add_popup(const char* name) {
  if (added_ >= kMaxPopupItems) {
    if (log_level > 1) log_printf("vexa_mw::add_popup_menu_item : too many popup windows!\n");
    return -1;
  }
  // Ids come from the count of items ever added, not from items_.size(), so no id is reused before
  // clear(); the third popup gets 97.
  const int id = kFirstPopupId + added_++;
  items_.insert(items_.begin(), popup_item{id, label_for(name), false});
  return id;
}

void vexa_popup_menu::set_checked(int id, bool checked) {
  for (popup_item& item : items_) {
    if (item.id == id) item.checked = checked;
  }
}

bool vexa_popup_menu::checked(int id) const {
  for (const popup_item& item : items_) {
    if (item.id == id) return item.checked;
  }
  return false;
}

void vexa_popup_menu::clear() {
  items_.clear();
  added_ = 0;
}

std::vector<vexa_popup_menu::entry> vexa_popup_menu::entries() const {
  if (items_.empty()) return {{entry::item, kNotConnectedId, "Not Connected", false, false}};
  std::vector<entry> out;
  for (const popup_item& item : items_) out.push_back({entry::check_item, item.id, item.label, true, item.checked});
  out.push_back({entry::separator, -1, "", true, false});
  out.push_back({entry::item, kResetPositionsId, "&Reset Window Positions", true, false});
  return out;
}

std::string vexa_popup_menu::label_for(const char* name) {
  std::string label;
  for (const char* p = name ? name : ""; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c < 32 || c == 127) continue;
    // Example: "A&B" becomes "A&&B".
    if (c == '&') label += '&';
    label += *p;
  }
  return label;
}
