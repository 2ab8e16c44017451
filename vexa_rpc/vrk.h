// One RSA key of the RPC authentication: its key text (name, identifier,
// signature entries), signing and checking of texts, and the check that an
// authority signed it.
#pragma once

#include <string>
#include <vector>

#include "core/vexa_string_buffer.h"

typedef struct evp_pkey_st EVP_PKEY;

class vrk {
 public:
  // The most bytes a key's DER form may have in a key text.
  static constexpr int kMaxDerBytes = 10240;

  vrk() = default;
  ~vrk();
  vrk(const vrk&) = delete;
  vrk& operator=(const vrk&) = delete;

  // Load a PKCS#1 DER public / private key; 1 on success.
  int import(const unsigned char* der, int length);
  int importv(const unsigned char* der, int length);
  // Parse a public / private key text; 1 on success, the object unchanged on failure.
  int ipkt(const char* text);
  int ivkt(const char* text);
  // Open a stored key blob under its tag and parse the key text inside.
  int import2(const unsigned char* blob, int length, const char* tag);
  // known_sound: the key pair was checked where it was made (the built-in
  // key, which the tests check), so the costly full check is left out.
  int importv2(const unsigned char* blob, int length, const char* tag, bool known_sound = false);

  // Append the public key text; 1 on success.
  int epkt(vexa_string_buffer_base& out) const;
  // Append the base64 signature over the SHA-256 of text; 1 on success.
  int ss(vexa_string_buffer_base& out, const char* text) const;
  // The base64 signature verifies over text with this key.
  bool vss(const char* text, const char* signature) const;
  // This key carries a valid signature entry by the authority.
  bool vpks(const vrk& authority) const;

  // Key making, used by the key tool and by tests (vrk_maker.cpp).
  int generate(int bits, const char* name, const char* second_name);
  // Append the private key text (signature entries, then list B).
  int evkt(vexa_string_buffer_base& out) const;
  // Add this key's signature entry to subject's list A; 1 on success.
  int sign_key(vrk& subject) const;

  const char* name() const { return name_.c_str(); }
  const char* second_name() const { return second_name_.c_str(); }
  const std::vector<std::string>& signatures() const { return list_a_; }
  bool can_sign() const { return can_sign_; }
  bool can_verify() const { return can_verify_; }

 private:
  int load_key_text(const char* text, bool private_key, bool known_sound = false);
  int load_key_blob(const unsigned char* blob, int length, const char* tag, bool private_key, bool known_sound);
  int load_der(const unsigned char* der, int length, bool private_key, bool known_sound = false);
  int append_der_base64(vexa_string_buffer_base& out, bool private_key) const;
  // name "\n" second name "\n" base64 of the public DER "\n".
  int signed_text(vexa_string_buffer_base& out) const;

  std::string name_;
  std::string second_name_;
  std::vector<std::string> list_b_;
  std::vector<std::string> list_a_;
  EVP_PKEY* key_ = nullptr;
  bool can_sign_ = false;
  bool can_verify_ = false;
};
