// The key blobs built into the program (made with tools/vexa_keytool) and
// the tags that open them. No authority private key is among them.
#pragma once

// The 8-character tags of the stored blobs.
constexpr char kClientKeyTag[] = "tvkclkey";
constexpr char kAuthorityKeyTag[] = "tvkauthk";
constexpr char kServerKeyTag[] = "tvksrvky";

// The client's own key pair (private key text).
extern const unsigned char vexa_builtin_client_key[];
extern const int vexa_builtin_client_key_size;
// The authority's public key text.
extern const unsigned char vexa_builtin_authority_key[];
extern const int vexa_builtin_authority_key_size;
