// The main window's menu bar, built from the menus' data. The "&Popups"
// menu is filled by the popup manager's menu data; items carry their ids.
#pragma once

class wxMenu;
class wxMenuBar;

struct vexa_mw_menus {
  wxMenuBar* bar = nullptr;
  wxMenu* popups = nullptr;
};

vexa_mw_menus create_menu_bar();
