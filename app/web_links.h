// The game's web pages that the menus and the logo open in the player's
// browser: each on one of two servers, the game's web site and the game
// server's web service. Both are settings of the command line ("--web-site",
// "--web-service"); their defaults are names under the reserved ".invalid"
// domain, which never resolve.
#pragma once

#include <string>
#include <vector>

#include "app/vexa_menu_entry.h"

struct web_link {
  int id;
  bool on_service;  // else on the web site
  const char* path;
  const char* message;  // shown when the browser took the address
};

constexpr int kWebSiteLinkId = 80;

// Null for an id that opens no page.
const web_link* find_web_link(int id);
std::string web_link_address(const web_link& link);
// The web site's host name, as the logo shows it.
std::string web_site_host();

// "http://HOST[:PORT]" or "https://HOST[:PORT]": 1 when taken, 0 when
// refused (the choice does not change).
int choose_web_site(const char* base);
int choose_web_service(const char* base);
void reset_web_links();

const std::vector<vexa_menu_entry>& online_info_menu_entries();
