// Key texts and stored key blobs of the key class.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/library_code_notify.h"
#include "core/secure_wipe.h"
#include "core/vexa_base64.h"
#include "core/vexa_key_blob.h"
#include "vexa_rpc/vrk.h"
#include "vexa_rpc/vrk_report.h"

namespace {

// The fields of a key text; each ends with ":", so text after the last ":"
// is no field.
class key_text_fields {
 public:
  // The cursor points into the caller's text, which must stay alive while fields are read.
  explicit key_text_fields(const char* text) : cursor_(text) {}

  bool next(std::string& field) {
    // Each colon ends one field: "0:a:b:" yields "0", "a", "b" and then false.
    const char* colon = std::strchr(cursor_, ':');
    if (!colon) return false;
    field.assign(cursor_, static_cast<size_t>(colon - cursor_));
    cursor_ = colon + 1;
    return true;
  }

  // Non-empty fields up to the first empty one or the last field.
  void read_list(std::vector<std::string>& list) {
    std::string field;
    while (next(field) && !field.empty()) list.push_back(field);
  }

 private:
  const char* cursor_;
};

// A private key's base64 field is wiped when it goes.
struct wiped_string : std::string {
  // Wipes the characters in place before the string's storage is released.
  ~wiped_string() { secure_wipe(&(*this)[0], size()); }
};

}  // namespace

int vrk::ipkt(const char* text) { return load_key_text(text, false); }

int vrk::ivkt(const char* text) { return load_key_text(text, true); }

int vrk::load_key_text(const char* text, bool private_key, bool known_sound) {
  const char* function = private_key ? "ivkt" : "ipkt";
  if (!text) {
    vrk_report(function, "null string 0?", VEXA_NOTIFY_SANITY);
    return 0;
  }
  key_text_fields fields(text);
  std::string version;
  // The same version rule as signature entries: digits only, all zeros.
  if (!fields.next(version) || version.empty() || version.find_first_not_of("0123456789") != std::string::npos) {
    vrk_report(function, "no version?", VEXA_NOTIFY_PERR);
    return 0;
  }
  if (version.find_first_not_of('0') != std::string::npos) {
    vrk_report(function, "bad version?", VEXA_NOTIFY_PERR);
    return 0;
  }
  std::string name;
  std::string second_name;
  // The base64 of a private DER is itself secret, hence the wiped string.
  wiped_string key_base64;
  if (!fields.next(name)) {
    vrk_report(function, "null string 1?", VEXA_NOTIFY_PERR);
    return 0;
  }
  if (!fields.next(second_name)) {
    vrk_report(function, "null string 2?", VEXA_NOTIFY_PERR);
    return 0;
  }
  if (!fields.next(key_base64)) {
    vrk_report(function, "null string 3?", VEXA_NOTIFY_PERR);
    return 0;
  }
  if (key_base64.empty()) {
    vrk_report(function, "bad b4 tag?", VEXA_NOTIFY_PERR);
    return 0;
  }
  // Fields go into locals and reach the members only after load_der succeeds.
  std::vector<std::string> list_a;
  std::vector<std::string> list_b;
  fields.read_list(list_a);
  // A public key text has no list B, so anything after list A's ending field is ignored.
  if (private_key) fields.read_list(list_b);

  std::unique_ptr<unsigned char[]> der(new unsigned char[kMaxDerBytes]);
  const int der_length = base64_decode(der.get(), kMaxDerBytes, key_base64.c_str());
  const int loaded = der_length > 0 && load_der(der.get(), der_length, private_key, known_sound);
  // The DER buffer is wiped on success and failure alike, since it may hold private key bytes.
  secure_wipe(der.get(), kMaxDerBytes);
  if (!loaded) {
    vrk_report(function, "bad b4 data?", VEXA_NOTIFY_PERR);
    return 0;
  }
  name_ = name;
  second_name_ = second_name;
  list_a_ = list_a;
  list_b_ = list_b;
  return 1;
}

int vrk::import2(const unsigned char* blob, int length, const char* tag) {
  return load_key_blob(blob, length, tag, false, false);
}

int vrk::importv2(const unsigned char* blob, int length, const char* tag, bool known_sound) {
  return load_key_blob(blob, length, tag, true, known_sound);
}

int vrk::load_key_blob(const unsigned char* blob, int length, const char* tag, bool private_key, bool known_sound) {
  const char* function = private_key ? "importv2" : "import2";
  // Refused before unwrapping, so no blob is opened for an object that already has a key.
  if (key_) {
    vrk_report(function, "no rk", VEXA_NOTIFY_SANITY);
    return 0;
  }
  // The blob must be longer than its header, so at least one byte of payload exists.
  if (!blob || length <= vexa_key_blob_header_size || !tag) {
    vrk_report(function, "ki failed", VEXA_NOTIFY_PERR);
    return 0;
  }
  // The capacity is the payload size; one extra byte is kept for the terminator added below.
  const int capacity = length - vexa_key_blob_header_size;
  std::unique_ptr<char[]> text(new char[static_cast<size_t>(capacity) + 1]);
  const int text_length = unwrap_key_blob(blob, length, tag, text.get(), capacity);
  int loaded = 0;
  if (text_length <= 0) {
    vrk_report(function, "ki failed", VEXA_NOTIFY_PERR);
  } else {
    text[text_length] = 0;
    loaded = load_key_text(text.get(), private_key, known_sound);
    if (!loaded) vrk_report(function, "ip failed", VEXA_NOTIFY_PERR);
  }
  // The whole buffer, terminator included, is wiped whatever the outcome, as it held the plain key
  // text.
  secure_wipe(text.get(), static_cast<size_t>(capacity) + 1);
  return loaded;
}
