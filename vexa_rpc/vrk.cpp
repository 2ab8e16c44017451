/*
 * Loads an RSA key from DER, writes the public key text, and signs and checks texts with that key.
 * Both import paths go through load_der, which fills key_ once and sets can_verify_ and, for a
 * private key, can_sign_. ss and vss hash the text with SHA-256 and sign or verify that digest.
 * signed_text builds the exact text an authority signs, so sign_key and vpks agree on what is
 * covered.
 */
#include "vexa_rpc/vrk.h"

#include <cstring>
#include <memory>

#include "core/library_code_notify.h"
#include "core/secure_wipe.h"
#include "core/vexa_base64.h"
#include "core/vexa_sha256.h"
#include "core/vexa_word_helpers.h"
#include "vexa_rpc/vexa_rsa.h"
#include "vexa_rpc/vrk_report.h"

namespace {

// SHA-256 over the text's characters, without the terminator.
void digest_of(const char* text, unsigned char digest[32]) {
  // Hashes up to the first terminator; the digest is always 32 bytes, the size rsa_sign_digest and
  // rsa_verify_digest take.
  sha256(text, std::strlen(text), digest);
}

// A blank-separated word copied out of an entry, so that base64 decoding
// sees only the word.
std::string word_at(const char* text) {
  size_t length = 0;
  while (text[length] && text[length] != ' ' && text[length] != '\t' && text[length] != '\n') ++length;
  return std::string(text, length);
}

}  // namespace

vrk::~vrk() { rsa_free(key_); }

int vrk::import(const unsigned char* der, int length) { return load_der(der, length, false); }

int vrk::importv(const unsigned char* der, int length) { return load_der(der, length, true); }

int vrk::load_der(const unsigned char* der, int length, bool private_key, bool known_sound) {
  const char* function = private_key ? "importv" : "import";
  // A loaded key is never replaced; a second load fails and leaves the object as it was.
  if (key_) {
    vrk_report(function, "no rk", VEXA_NOTIFY_SANITY);
    return 0;
  }
  EVP_PKEY* key = rsa_decode_der(der, length, private_key);
  if (!key) {
    vrk_report(function, "fail", VEXA_NOTIFY_PERR);
    return 0;
  }
  if (!rsa_key_is_sound(key, der, length, private_key, known_sound)) {
    rsa_free(key);
    vrk_report(function, "sanity check failed?", VEXA_NOTIFY_PERR);
    return 0;
  }
  // The flags are set only after both checks pass, so a failed load leaves them untouched.
  key_ = key;
  can_verify_ = true;
  can_sign_ = private_key;
  return 1;
}

int vrk::append_der_base64(vexa_string_buffer_base& out, bool private_key) const {
  unsigned char* der = nullptr;
  const int length = rsa_encode_der(key_, private_key, &der);
  if (length < 0) return 0;
  const int fitted = base64_encode(out, der, length);
  rsa_free_der(der, length);
  return fitted;
}

int vrk::signed_text(vexa_string_buffer_base& out) const {
  // The version and list A are left out, so adding signature entries does not change what earlier
  // signatures cover.
  out.append(name_.c_str()).append_char('\n').append(second_name_.c_str()).append_char('\n');
  if (!append_der_base64(out, false)) return 0;
  out.append_char('\n');
  return out.overflowed() ? 0 : 1;
}

int vrk::epkt(vexa_string_buffer_base& out) const {
  out.append("0:").append(name_.c_str()).append_char(':').append(second_name_.c_str()).append_char(':');
  if (!append_der_base64(out, false)) {
    vrk_report("epkt", "byte convert failed.", VEXA_NOTIFY_SANITY);
    return 0;
  }
  // Empty entries are skipped because an empty field ends list A when the text is read back.
  for (const std::string& entry : list_a_) {
    if (!entry.empty()) out.append_char(':').append(entry.c_str());
  }
  out.append_char(':');
  return out.overflowed() ? 0 : 1;
}

int vrk::ss(vexa_string_buffer_base& out, const char* text) const {
  if (!can_sign_) {
    vrk_report("ss", "pk was null?", VEXA_NOTIFY_SANITY);
    return 0;
  }
  if (!text) {
    vrk_report("ss", "value was null?", VEXA_NOTIFY_SANITY);
    return 0;
  }
  unsigned char digest[32];
  digest_of(text, digest);
  // The buffer is the modulus size, e.g. 256 bytes for a 2048-bit key, the full length of a PKCS#1
  // v1.5 signature.
  const int capacity = rsa_signature_size(key_);
  std::unique_ptr<unsigned char[]> signature(new unsigned char[static_cast<size_t>(capacity)]);
  const int length = rsa_sign_digest(key_, digest, signature.get(), static_cast<size_t>(capacity));
  if (length <= 0) {
    vrk_report("ss", "internal failure", VEXA_NOTIFY_SOFTFAIL);
    return 0;
  }
  if (!base64_encode(out, signature.get(), length)) {
    vrk_report("ss", "out of space?", VEXA_NOTIFY_SANITY);
    return 0;
  }
  return 1;
}

bool vrk::vss(const char* text, const char* signature) const {
  if (!can_verify_) {
    vrk_report("vss", "pk was null?", VEXA_NOTIFY_SANITY);
    return false;
  }
  if (!text) {
    vrk_report("vss", "value was null?", VEXA_NOTIFY_SANITY);
    return false;
  }
  if (!signature) {
    vrk_report("vss", "vss was null?", VEXA_NOTIFY_SANITY);
    return false;
  }
  // A signature longer than the modulus does not fit and fails quietly.
  const int capacity = rsa_signature_size(key_);
  std::unique_ptr<unsigned char[]> raw(new unsigned char[static_cast<size_t>(capacity)]);
  const int length = base64_decode(raw.get(), capacity, signature);
  if (length <= 0) return false;
  unsigned char digest[32];
  digest_of(text, digest);
  return rsa_verify_digest(key_, digest, raw.get(), static_cast<size_t>(length));
}

bool vrk::vpks(const vrk& authority) const {
  for (const std::string& entry : list_a_) {
    // Only the first entry whose first word is the authority's second name is judged; a bad one
    // fails the whole check rather than trying later entries.
    if (!word_equals(entry.c_str(), authority.second_name())) continue;
    const char* version = next_arg(entry.c_str());
    const std::string version_word = version ? word_at(version) : std::string();
    // The version word must be all digits and then all zeros, so "0" and "00" pass while "1" or
    // "0a" fail.
    if (version_word.empty() || version_word.find_first_not_of("0123456789") != std::string::npos) {
      vrk_report("vpks", "no version?", VEXA_NOTIFY_PERR);
      return false;
    }
    if (version_word.find_first_not_of('0') != std::string::npos) {
      vrk_report("vpks", "bad version?", VEXA_NOTIFY_PERR);
      return false;
    }
    // Twice the DER limit leaves room for the base64 of a largest DER form, 13,656 characters,
    // plus the names.
    vexa_heap_string_buffer text(2 * kMaxDerBytes);
    if (!signed_text(text)) {
      vrk_report("vpks", "byte convert failed.", VEXA_NOTIFY_SANITY);
      return false;
    }
    // The signature is the word after the version, matching the "second name 0 signature" entries
    // sign_key makes.
    const char* signature = next_arg(version);
    if (!signature) {
      vrk_report("vpks", "null string?", VEXA_NOTIFY_PERR);
      return false;
    }
    // The text is rebuilt from this key's own fields and checked with the authority's key, not
    // this one.
    return authority.vss(text.text(), word_at(signature).c_str());
  }
  return false;
}
