// Making keys: new key pairs, private key texts and signature entries. The
// key tool and the tests use these; the client only reads keys.
#include <algorithm>
#include <cstring>

#include "core/vexa_word_helpers.h"
#include "vexa_rpc/vexa_rsa.h"
#include "vexa_rpc/vrk.h"

namespace {

// A name is one word of a key text field: no field separator and no blank,
// since signature entries are blank-separated words.
bool usable_name(const char* name) {
  return name && *name && !std::strpbrk(name, ": \t\n\r");
}

}  // namespace

int vrk::generate(int bits, const char* name, const char* second_name) {
  if (key_ || !usable_name(name) || !usable_name(second_name)) return 0;
  key_ = rsa_generate(bits);
  if (!key_) return 0;
  name_ = name;
  second_name_ = second_name;
  can_sign_ = true;
  can_verify_ = true;
  return 1;
}

int vrk::evkt(vexa_string_buffer_base& out) const {
  if (!can_sign_) return 0;
  out.append("0:").append(name_.c_str()).append_char(':').append(second_name_.c_str()).append_char(':');
  if (!append_der_base64(out, true)) return 0;
  for (const std::string& entry : list_a_) out.append_char(':').append(entry.c_str());
  out.append_char(':');
  // An empty field ends the signature entries; list B follows it.
  if (!list_b_.empty()) {
    for (const std::string& entry : list_b_) out.append_char(':').append(entry.c_str());
    out.append_char(':');
  }
  return out.overflowed() ? 0 : 1;
}

int vrk::sign_key(vrk& subject) const {
  if (!can_sign_ || !subject.can_verify_) return 0;
  vexa_heap_string_buffer text(2 * kMaxDerBytes);
  if (!subject.signed_text(text)) return 0;
  vexa_heap_string_buffer entry(2 * kMaxDerBytes);
  entry.append_word(second_name()).append(" 0 ");
  if (!ss(entry, text.text()) || entry.overflowed()) return 0;
  // Only the first entry of a signer counts, so a new one replaces the old.
  auto& entries = subject.list_a_;
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [this](const std::string& old) { return word_equals(old.c_str(), second_name()); }),
                entries.end());
  entries.emplace_back(entry.text());
  return 1;
}
