// The line that tells the player why a connection was refused.
#include "net/connect_failure_reason.h"

#include <gtest/gtest.h>

namespace {

// Known failure strings fall into groups, each with its own lead-in: the server's identity, the
// client being refused, the protocol, a negotiation timeout and a start timeout. Any other string
// is shown after "Reason:", and an empty or null failure gives an empty line.
TEST(ConnectFailureReason, RefusalsOfTheServerSayWhatWentWrongOthersGiveTheReason) {
  const struct {
    const char* failure;
    const char* line;
  } cases[] = {
      {"Bad Server Public Key", "The server could not prove who it is (Bad Server Public Key).\n"},
      {"Invalid Login", "The server could not prove who it is (Invalid Login).\n"},
      {"Bad Server Nonce - lower", "The server could not prove who it is (Bad Server Nonce - lower).\n"},
      {"server certificate refused", "The server could not prove who it is (server certificate refused).\n"},
      {"Client Credentials Rejected", "The server refused this client (Client Credentials Rejected).\n"},
      {"server sent us trash instead of ack",
       "The server does not speak the game's protocol (server sent us trash instead of ack).\n"},
      {"bad server protocol - got lots of trash",
       "The server does not speak the game's protocol (bad server protocol - got lots of trash).\n"},
      {"receive data corruption", "The server does not speak the game's protocol (receive data corruption).\n"},
      {"negotiation and authentication timed out",
       "The server did not complete the connection in time (negotiation and authentication timed out).\n"},
      {"connection start timed out", "The server did not answer in time (connection start timed out).\n"},
      {"connection refused", "Reason: connection refused.\n"},
      {"", ""},
      {nullptr, ""},
  };
  // A null failure is streamed as "null", because streaming a null char pointer is undefined.
  for (const auto& c : cases) EXPECT_EQ(connect_failure_reason(c.failure), c.line) << (c.failure ? c.failure : "null");
}

}  // namespace
