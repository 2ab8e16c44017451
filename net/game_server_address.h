// Where the client connects: the game server's host and its two ports. The
// application sets them from its command line option "--server" and from
// the "game_server" setting, both written HOST[:TEXTPORT[:RPCPORT]].
#pragma once

// A name under the reserved ".invalid" domain: it never resolves, so a
// client that was not told where to connect says so instead of reaching
// some stranger's machine.
extern const char* const kDefaultGameServerHost;
constexpr int kDefaultTextPort = 3102;
constexpr int kDefaultRpcPort = 3103;
constexpr int kGameServerHostChars = 255;

struct game_server_address {
  char host[kGameServerHostChars + 1];
  int text_port;
  int rpc_port;
};

// The current choice (the defaults until one is made).
const game_server_address& game_server();

// Takes HOST, HOST:TEXTPORT or HOST:TEXTPORT:RPCPORT (ports left out keep
// their defaults). A host is a DNS name (letters, digits, '-' and '.') or
// dotted-quad text; ports are 1 to 65535. 1 when taken, 0 when refused (the
// choice does not change).
int choose_game_server(const char* choice);

// Back to the defaults.
void reset_game_server();

// A byte a host name written in a choice may hold: letters, digits, '-'
// and '.'.
bool is_host_name_char(char c);
