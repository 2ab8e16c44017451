/*
 * Holds the two base addresses as strings shared by every caller, starting at their defaults, plus
 * a fixed table of pages. A link's address is the base picked by on_service followed by its path.
 * choose_web_site and choose_web_service replace a base only when valid_base accepts the text, and
 * reset_web_links puts both defaults back. The Online Info menu lists the link ids in its own
 * order, with separators between groups.
 */
#include "app/web_links.h"

#include <cstdlib>
#include <cstring>

#include "net/game_server_address.h"

namespace {

constexpr char kDefaultWebSite[] = "http://www.quorvane.invalid";
constexpr char kDefaultWebService[] = "http://www.quorvane.invalid:8080";

std::string web_site = kDefaultWebSite;
std::string web_service = kDefaultWebService;

// Ids 80 to 93, each once; find_web_link scans this table in order, so a lookup costs at most
// fourteen comparisons.
const web_link kLinks[] = {
    {80, false, "/?tv", "Opening the main Quorvane web page in your browser..."},
    {81, false, "/forum", "Opening the Quorvane Player Forums in your browser..."},
    {82, false, "/guides?tv", "Opening the Quorvane Player Guides page in your browser..."},
    {83, true, "/help", "Opening the help page search engine in your browser..."},
    {84, false, "/maps?tv", "Opening the Quorvane Maps page in your web browser..."},
    {85, true, "/shops", "Opening the Quorvane Stores and Shops page in your web browser..."},
    {86, true, "/spells", "Opening the Quorvane Spells and Skills page in your web browser..."},
    {87, false, "/quests?tv", "Opening the Quorvane Quest Guides in your web browser..."},
    {88, true, "/areas", "Opening the Quorvane Area list in your web browser..."},
    {89, true, "/rules", "Opening the Quorvane Rules in your web browser..."},
    {90, true, "/commands", "Opening the Quorvane Command list in your web browser..."},
    {91, true, "/socials", "Opening the Quorvane Social list in your web browser..."},
    {92, true, "/faq", "Opening the Quorvane FAQ in your web browser..."},
    {93, true, "/changes", "Opening the Quorvane Changelog in your web browser..."},
};

// The scheme, a host name and an optional port 1-65535, nothing more: the
// address goes to the browser as it is.
bool valid_base(const char* base) {
  // A null choice is refused, so the base keeps its value.
  if (!base) return false;
  const char* host = nullptr;
  if (strncmp(base, "http://", 7) == 0) {
    host = base + 7;
  } else if (strncmp(base, "https://", 8) == 0) {
    host = base + 8;
  } else {
    return false;
  }
  const char* at = host;
  // The host runs to the first ':' or the end of the text, and each of its characters must pass
  // is_host_name_char.
  while (*at && *at != ':') {
    if (!is_host_name_char(*at)) return false;
    ++at;
  }
  if (at == host || at - host > 255) return false;
  // No colon means no port, which is accepted.
  if (!*at) return true;
  const char* port = at + 1;
  // Only one to five plain digits get through, so strtol never sees a sign or a space. Examples:
  // "0" passes here but fails the range, "65536" fails the range, and "123456" fails here on
  // length.
  if (!*port || strlen(port) > 5 || strspn(port, "0123456789") != strlen(port)) return false;
  const long number = strtol(port, nullptr, 10);
  return number >= 1 && number <= 65535;
}

// On refusal base is left exactly as it was.
int choose(std::string& base, const char* choice) {
  if (!valid_base(choice)) return 0;
  base = choice;
  return 1;
}

}  // namespace

const web_link* find_web_link(int id) {
  for (const web_link& link : kLinks) {
    if (link.id == id) return &link;
  }
  return nullptr;
}

std::string web_link_address(const web_link& link) { return (link.on_service ? web_service : web_site) + link.path; }

std::string web_site_host() {
  // Every value web_site can hold begins with a scheme and "//", so find never misses here. The
  // host is the text after "//" up to a ':' or to the end, since find giving npos keeps the whole
  // rest.
  const std::string rest = web_site.substr(web_site.find("//") + 2);
  return rest.substr(0, rest.find(':'));
}

int choose_web_site(const char* base) { return choose(web_site, base); }
int choose_web_service(const char* base) { return choose(web_service, base); }

void reset_web_links() {
  web_site = kDefaultWebSite;
  web_service = kDefaultWebService;
}

const std::vector<vexa_menu_entry>& online_info_menu_entries() {
  using E = vexa_menu_entry;
  // Built once on the first call and shared after that; the ids are those of kLinks.
  static const std::vector<vexa_menu_entry> entries = {
      {E::normal, 80, "Quorvane &Web Site"}, {E::normal, 81, "Player &Forums"},
      {E::normal, 83, "&Help Search"},       {E::separator, 0, ""},
      {E::normal, 84, "&Maps"},              {E::normal, 87, "&Quests"},
      {E::normal, 86, "S&pells and Skills"}, {E::normal, 85, "&Shops and Stores"},
      {E::separator, 0, ""},                 {E::normal, 89, "Game &Rules"},
      {E::normal, 90, "All &Commands"},      {E::normal, 91, "S&ocials"},
      {E::normal, 92, "F.A.&Q."},            {E::separator, 0, ""},
      {E::normal, 93, "Recent &Changes"},
  };
  return entries;
}
