// The toolkit's "&Popups" menu, built again from the menu's data.
#pragma once

class vexa_popup_menu;
class wxMenu;

// Removes every item of menu, then adds the entries in order.
void fill_popup_menu(wxMenu& menu, const vexa_popup_menu& model);
