/*
 * Writes the menu bar out as plain text, read back from the toolkit's own items, and prints it
 * when the environment variable is set. describe_menu recurses into submenus, indenting two more
 * spaces at each level.
 */
#include "app/ui/vexa_menu_listing.h"

#include <wx/menu.h>

#include <cstdio>
#include <cstdlib>

namespace {

const char* kind_letter(const wxMenuItem& item) {
  // The check test comes before the radio test, and anything else, such as a plain command, is
  // "n".
  if (item.IsCheck()) return "c";
  if (item.IsRadio()) return "r";
  return "n";
}

void describe_menu(const wxMenu& menu, const std::string& indent, std::string& out) {
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) {
      out += indent + "-\n";
    } else if (item->IsSubMenu()) {
      out += indent + "submenu " + std::string(item->GetItemLabel().utf8_str()) + "\n";
      // Submenu contents are indented two spaces more than their title line.
      describe_menu(*item->GetSubMenu(), indent + "  ", out);
    } else {
      // E.g. a checked, enabled check item with id 34 gives "  34 c Compact Font checked".
      out += indent + std::to_string(item->GetId()) + " " + kind_letter(*item) + " " +
             std::string(item->GetItemLabel().utf8_str());
      if (!item->IsEnabled()) out += " off";
      if (item->IsCheckable() && item->IsChecked()) out += " checked";
      out += "\n";
    }
  }
}

}  // namespace

std::string describe_menu_bar(const wxMenuBar& bar) {
  std::string out;
  for (size_t i = 0; i < bar.GetMenuCount(); ++i) {
    out += "menu " + std::string(bar.GetMenuLabel(i).utf8_str()) + "\n";
    describe_menu(*bar.GetMenu(i), "  ", out);
  }
  return out;
}

void print_menu_bar_if_asked(const wxMenuBar& bar) {
  // Only whether the variable exists matters, not its value.
  if (!getenv("TOLVIK_MENU_LISTING")) return;
  fputs(describe_menu_bar(bar).c_str(), stdout);
  fflush(stdout);
}
