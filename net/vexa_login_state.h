// Where the player's character stands, as the server's events move it: the
// window's login_state. The connection's end puts it back at the prompt.
#pragma once

constexpr int kAtLoginPrompt = 0;
constexpr int kNewCharacter = 1;  // the server's "newcreate" event
constexpr int kLoggedIn = 2;      // the "login" key
constexpr int kLoggingOff = 3;    // the "logoff" event
