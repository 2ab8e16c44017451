// The "&Popups" menu as data: one checkable item per popup, newest at the
// top, then a separator and "&Reset Window Positions"; "Not Connected"
// alone while there is no popup. The main window builds its toolkit menu
// from entries() whenever the view hears of a change.
#pragma once

#include <string>
#include <vector>

// What the main window does for the menu.
class vexa_popup_menu_view {
 public:
  virtual ~vexa_popup_menu_view() = default;
  // The items were added or all removed: build the menu again.
  virtual void popup_menu_changed() = 0;
  virtual void set_popup_menu_check(int id, bool checked) = 0;
};

class vexa_popup_menu {
 public:
  static constexpr int kFirstPopupId = 95;
  static constexpr int kMaxPopupItems = 16;
  static constexpr int kNotConnectedId = 111;
  static constexpr int kResetPositionsId = 112;

  struct entry {
    enum kind_t { item, check_item, separator } kind;
    int id;  // -1 for the separator
    std::string label;
    bool enabled;
    bool checked;
  };

  // The id of the new item at the top, unchecked; -1 once 16 items exist
  // (logged).
  int add_popup(const char* name);
  // Ids that are no popup item are ignored.
  void set_checked(int id, bool checked);
  bool checked(int id) const;
  // Back to "Not Connected"; ids count from 95 again.
  void clear();
  bool is_popup_id(int id) const { return id >= kFirstPopupId && id < kFirstPopupId + added_; }

  std::vector<entry> entries() const;

  // A popup name as a menu label: "&" doubled so that it shows and makes no
  // mnemonic, control characters left out.
  static std::string label_for(const char* name);

 private:
  struct popup_item {
    int id;
    std::string label;
    bool checked;
  };
  std::vector<popup_item> items_;  // newest first
  int added_ = 0;
};
