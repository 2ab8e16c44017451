/*
 * Parses a soundpack server URL into host, port and TLS flag, and keeps one process-wide current
 * value behind soundpack_server(). The default is parsed on the first read if nothing was set
 * before. A successful choice replaces the value and marks it chosen, and reset_soundpack_server
 * puts back the default and clears that mark.
 */
#include "audio/soundpack_server_address.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "net/game_server_address.h"

const char* const kDefaultSoundpackServer = "http://www.quorvane.invalid";

namespace {

soundpack_server_address current = {};
bool has_value = false;
bool chosen_by_caller = false;

// The scheme is matched without regard to case, and the host runs up to the first ':' or '/', or
// to the end of the text.
bool parse(const char* choice, soundpack_server_address* out) {
  out->use_ssl = false;
  out->port = 80;
  if (strncasecmp(choice, "https://", 8) == 0) {
    out->use_ssl = true;
    out->port = 443;
    choice += 8;
  } else if (strncasecmp(choice, "http://", 7) == 0) {
    choice += 7;
  }
  size_t host_length = strcspn(choice, ":/");
  if (host_length == 0 || host_length > kSoundpackServerHostChars) return false;
  for (size_t i = 0; i < host_length; ++i) {
    if (!is_host_name_char(choice[i])) return false;
  }
  // The length was checked against kSoundpackServerHostChars, so the host and its terminating zero
  // fit the array.
  memcpy(out->host, choice, host_length);
  out->host[host_length] = 0;
  const char* rest = choice + host_length;
  if (*rest == ':') {
    int port = 0;
    const char* p = rest + 1;
    while (*p >= '0' && *p <= '9' && port <= 65535) port = port * 10 + (*p++ - '0');
    // The digit loop stops once the value passes 65535, so it cannot overflow: ":99999" stops at
    // 99999 and is refused here. ":" with no digits and ":0" are refused too.
    if (p == rest + 1 || port < 1 || port > 65535) return false;
    out->port = port;
    rest = p;
  }
  // A trailing "/" is harmless; any other path belongs elsewhere.
  return rest[0] == 0 || (rest[0] == '/' && rest[1] == 0);
}

}  // namespace

const soundpack_server_address& soundpack_server() {
  if (!has_value) reset_soundpack_server();
  return current;
}

void reset_soundpack_server() {
  parse(kDefaultSoundpackServer, &current);
  has_value = true;
  chosen_by_caller = false;
}

int choose_soundpack_server(const char* choice) {
  // Parsing goes into a local copy so that a refused choice leaves current untouched.
  soundpack_server_address parsed{};
  if (!choice || !parse(choice, &parsed)) return 0;
  current = parsed;
  has_value = true;
  chosen_by_caller = true;
  return 1;
}

bool soundpack_server_chosen() { return chosen_by_caller; }
