#include "net/connect_failure_reason.h"

#include <cstring>

namespace {

struct reason_kind {
  const char* failure_start;
  const char* sentence;
};

// Failure texts of the TLS set-up and the RPC negotiation and
// authentication, by their first words.
constexpr reason_kind kKinds[] = {
    {"Bad Server Public Key", "The server could not prove who it is"},
    {"Bad Server Nonce", "The server could not prove who it is"},
    {"Invalid Login", "The server could not prove who it is"},
    {"server certificate refused", "The server could not prove who it is"},
    {"Client Credentials Rejected", "The server refused this client"},
    {"Peer Requested Close", "The server refused this client"},
    {"bad server", "The server does not speak the game's protocol"},
    {"server sent us", "The server does not speak the game's protocol"},
    {"Protocol Error", "The server does not speak the game's protocol"},
    // Under TLS bytes are not damaged on the way: the server sent them so.
    {"receive data corruption", "The server does not speak the game's protocol"},
    {"proto parse failed", "The server does not speak the game's protocol"},
    {"negotiation and authentication timed out", "The server did not complete the connection in time"},
    {"connection start timed out", "The server did not answer in time"},
};

}  // namespace

std::string connect_failure_reason(const char* failure) {
  if (!failure || !*failure) return "";
  for (const reason_kind& kind : kKinds) {
    if (strncmp(failure, kind.failure_start, strlen(kind.failure_start)) == 0) {
      return std::string(kind.sentence) + " (" + failure + ").\n";
    }
  }
  return std::string("Reason: ") + failure + ".\n";
}
