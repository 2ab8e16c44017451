// A menu as data: the main window's toolkit menus are built from lists of
// these, and the choices are handled by id without the toolkit.
#pragma once

struct vexa_menu_entry {
  enum kind_t { normal, check, radio, separator, submenu, end_submenu } kind;
  int id;             // 0 for separators and submenu bounds
  const char* label;  // the submenu's title for submenu
};
