/*
 * Rebuilds a toolkit menu from the popup menu model, emptying it first so that repeated calls do
 * not pile up items.
 */
#include "display/ui/vexa_popup_menu_items.h"

#include <wx/menu.h>

#include "display/vexa_popup_menu.h"

void fill_popup_menu(wxMenu& menu, const vexa_popup_menu& model) {
  while (menu.GetMenuItemCount() > 0) menu.Destroy(menu.FindItemByPosition(0));
  for (const vexa_popup_menu::entry& entry : model.entries()) {
    switch (entry.kind) {
      case vexa_popup_menu::entry::separator:
        menu.AppendSeparator();
        break;
      case vexa_popup_menu::entry::check_item:
        menu.AppendCheckItem(entry.id, wxString::FromUTF8(entry.label));
        // Check and enable states are set by id after appending, so each one reaches its own item
        // only when the ids differ.
        menu.Check(entry.id, entry.checked);
        break;
      case vexa_popup_menu::entry::item:
        menu.Append(entry.id, wxString::FromUTF8(entry.label));
        menu.Enable(entry.id, entry.enabled);
        break;
    }
  }
}
