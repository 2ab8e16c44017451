/*
 * Holds the chosen game server address in one file-scope record, which game_server fills with the
 * defaults on first read. choose_game_server checks the host and both ports before touching the
 * record, so a refused choice leaves it as it was.
 */
#include "net/game_server_address.h"

#include <cstdio>
#include <cstring>

const char* const kDefaultGameServerHost = "game.quorvane.invalid";

namespace {

game_server_address current = {};
bool chosen = false;

// Digits only, 1 to 65535.
bool parse_port(const char* text, size_t length, int* port) {
  // More than five digits is refused before the sum could grow large; "65536" has five digits and
  // is refused by the range test.
  if (length == 0 || length > 5) return false;
  int value = 0;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  if (value < 1 || value > 65535) return false;
  *port = value;
  return true;
}

}  // namespace

const game_server_address& game_server() {
  if (!chosen) reset_game_server();
  return current;
}

void reset_game_server() {
  snprintf(current.host, sizeof(current.host), "%s", kDefaultGameServerHost);
  current.text_port = kDefaultTextPort;
  current.rpc_port = kDefaultRpcPort;
  chosen = true;
}

int choose_game_server(const char* choice) {
  if (!choice) return 0;
  const char* colon = strchr(choice, ':');
  const size_t host_length = colon ? static_cast<size_t>(colon - choice) : strlen(choice);
  if (host_length == 0 || host_length > kGameServerHostChars) return 0;
  for (size_t i = 0; i < host_length; ++i) {
    if (!is_host_name_char(choice[i])) return 0;
  }
  int text_port = kDefaultTextPort;
  int rpc_port = kDefaultRpcPort;
  if (colon) {
    const char* second = strchr(colon + 1, ':');
    // For "host:4000:4001" the text port spans the four bytes between the colons; for "host:" the
    // length is 0 and the choice is refused.
    const size_t length = second ? static_cast<size_t>(second - colon - 1) : strlen(colon + 1);
    if (!parse_port(colon + 1, length, &text_port)) return 0;
    // Anything after a third colon ends up in the RPC port text and fails the digit test, as with
    // "a:1:2:3".
    if (second && !parse_port(second + 1, strlen(second + 1), &rpc_port)) return 0;
  }
  game_server();  // the defaults first, so a refusal above never leaves them unset
  memcpy(current.host, choice, host_length);
  current.host[host_length] = 0;
  current.text_port = text_port;
  current.rpc_port = rpc_port;
  return 1;
}

bool is_host_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}
