// The menu bar as the toolkit holds it, one line per entry: what the player
// can reach, read back from the toolkit's own items rather than from the
// data they were built from. Printed for the window tests when the
// environment asks for it (TOLVIK_MENU_LISTING).
#pragma once

#include <string>

class wxMenuBar;

// "menu &File", then per entry "  <id> <n|c|r> <label>" with " off" for a
// disabled entry and " checked" for a set mark, "  -" for a separator and
// "  submenu <title>" with its entries indented further.
std::string describe_menu_bar(const wxMenuBar& bar);

// The listing on standard output when TOLVIK_MENU_LISTING is set.
void print_menu_bar_if_asked(const wxMenuBar& bar);
