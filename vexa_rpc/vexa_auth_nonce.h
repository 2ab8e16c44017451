// Nonces of the authentication exchange: security values, drawn from the
// operating system's random source.
#pragma once

constexpr int kAuthNonceLength = 16;

// Writes kAuthNonceLength characters from "0"-"9" and "a"-"v" and a
// terminator into out (kAuthNonceLength + 1 bytes); 1 on success, 0 (out
// empty) when no random bytes could be had.
int make_auth_nonce(char* out);
