// Keys for the authentication tests, made once per test program: an
// authority, a client and a server key signed by it, and a key signed by a
// second authority. Small (1024-bit) so that making them is quick.
#pragma once

#include <string>

#include "vexa_rpc/vrk.h"

struct auth_test_keys {
  vrk authority;        // private half held, to sign more keys
  vrk authority_public; // what a peer holds
  vrk client;
  vrk server;
  vrk other_authority;
  vrk foreign;  // signed by other_authority only

  static auth_test_keys& get();
};

// The private / public key text of a key.
std::string private_text(const vrk& key);
std::string public_text(const vrk& key);
// A fresh key pair with the given names, signed by signer when not null.
void make_key(vrk& key, const char* name, const char* id, const vrk* signer);
