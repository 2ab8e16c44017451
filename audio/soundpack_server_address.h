// Where the soundpack comes from: the game's web server, written
// "http://HOST[:PORT]" or "https://HOST[:PORT]" (a bare HOST means http).
// The application sets it from its command line option
// "--soundpack-server"; until then a name under the reserved ".invalid"
// domain, which never resolves, stands.
#pragma once

extern const char* const kDefaultSoundpackServer;
constexpr int kSoundpackServerHostChars = 255;

struct soundpack_server_address {
  char host[kSoundpackServerHostChars + 1];
  int port;
  bool use_ssl;
};

// The current choice (the default until one is made).
const soundpack_server_address& soundpack_server();
// 1 when taken; 0 when refused (the choice does not change). A host is a
// DNS name (letters, digits, '-' and '.') or dotted-quad text; the port is
// 1 to 65535, by default 80 for http and 443 for https.
int choose_soundpack_server(const char* choice);
// True once choose_soundpack_server took a choice.
bool soundpack_server_chosen();
void reset_soundpack_server();
