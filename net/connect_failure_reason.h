// The line under "Unable to connect to remote server." that says why, from
// the failure text of the connection: the player facing an impostor server
// is told that it could not prove who it is, not only to check the network.
#pragma once

#include <string>

// A line ending in "\n"; "" for no failure text.
std::string connect_failure_reason(const char* failure);
