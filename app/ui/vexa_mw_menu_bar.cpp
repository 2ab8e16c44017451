/*
 * Builds the menu bar from flat entry lists, one wxMenu for each top-level menu, and appends them
 * in a fixed order. The Popups menu is filled through fill_popup_menu instead, and its pointer is
 * also returned so the caller can reach it later.
 */
#include "app/ui/vexa_mw_menu_bar.h"

#include <wx/menu.h>

#include <vector>

#include "app/file_menu.h"
#include "app/help_menu.h"
#include "app/maps_menu.h"
#include "app/preferences_menu.h"
#include "app/themes_menu.h"
#include "app/web_links.h"
#include "display/ui/vexa_popup_menu_items.h"
#include "display/vexa_popup_menu.h"

namespace {

wxMenu* menu_from(const std::vector<vexa_menu_entry>& entries) {
  // A stack of menus being filled: the front is the top-level menu, the back takes the entries,
  // and titles holds the label of each open submenu.
  std::vector<wxMenu*> open = {new wxMenu};
  std::vector<const char*> titles;
  for (const vexa_menu_entry& entry : entries) {
    wxMenu& menu = *open.back();
    switch (entry.kind) {
      case vexa_menu_entry::normal:
        menu.Append(entry.id, wxString::FromUTF8(entry.label));
        break;
      case vexa_menu_entry::check:
        menu.AppendCheckItem(entry.id, wxString::FromUTF8(entry.label));
        break;
      case vexa_menu_entry::radio:
        menu.AppendRadioItem(entry.id, wxString::FromUTF8(entry.label));
        break;
      case vexa_menu_entry::separator:
        menu.AppendSeparator();
        break;
      case vexa_menu_entry::submenu:
        open.push_back(new wxMenu);
        titles.push_back(entry.label);
        break;
      case vexa_menu_entry::end_submenu:
        // An end with no open submenu is ignored, so the top-level menu is never popped.
        if (open.size() > 1) {
          wxMenu* sub = open.back();
          open.pop_back();
          // The closed submenu is attached to its parent only now, under the label saved when it
          // opened.
          open.back()->AppendSubMenu(sub, wxString::FromUTF8(titles.back()));
          titles.pop_back();
        }
        break;
    }
  }
  return open.front();
}

}  // namespace

vexa_mw_menus create_menu_bar() {
  vexa_mw_menus menus;
  menus.bar = new wxMenuBar;
  menus.bar->Append(menu_from(file_menu_entries()), "&File");
  menus.bar->Append(menu_from(preferences_menu_entries()), "&Preferences");
  menus.bar->Append(menu_from(themes_menu_entries()), "&Themes");
  menus.popups = new wxMenu;
  fill_popup_menu(*menus.popups, vexa_popup_menu());
  menus.bar->Append(menus.popups, "&Popups");
  menus.bar->Append(menu_from(maps_menu_entries()), "&Maps");
  menus.bar->Append(menu_from(online_info_menu_entries()), "Online &Info");
  menus.bar->Append(menu_from(help_menu_entries()), "&Help");
  return menus;
}
