/*
 * Scrambles bytes by exclusive-or with a keystream. Each 32-byte block of the keystream is the
 * SHA-256 of the key text's hex digest, a colon, the block number and a colon. wrap_key_blob
 * writes salt, the first 16 bytes of the payload's digest, then the payload, and scrambles
 * everything after the salt in place. Its key text is the tag, separator and hex salt.
 * unwrap_key_blob unscrambles into a heap copy and copies the payload out only when its recomputed
 * digest matches the stored check bytes. Digests, keystream, hash state and copies are passed to
 * secure_wipe before they are freed or go out of scope.
 */
#include "core/vexa_key_blob.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/library_code_notify.h"
#include "core/secure_wipe.h"
#include "core/vexa_sha256.h"
#include "core/vexa_string_buffer.h"

namespace {

// 64 hex characters for a 32-byte digest, 32 for the 16-byte salt and 5 for the separator without
// its terminator.
constexpr int kDigestHexChars = 64;
constexpr int kSaltHexChars = 2 * vexa_key_blob_salt_size;
constexpr int kSeparatorChars = sizeof vexa_key_blob_separator - 1;

void report(const char* text, int flags) { library_code_notify(text, flags, VEXA_MODULE_CORE); }

// Produces messages such as "...dest size was only 10.".
void report_size(const char* text, int size, const char* tail) {
  vexa_string_buffer message;
  message.append(text).append_int(size).append(tail);
  report(message.text(), VEXA_NOTIFY_SOFTFAIL);
}

// Two lower-case digits per byte, high nibble first: 0xA7 becomes "a7".
void append_hex(vexa_string_buffer_base& buffer, const uint8_t* bytes, int n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (int i = 0; i < n; ++i) {
    buffer.append_char(kDigits[bytes[i] >> 4]);
    buffer.append_char(kDigits[bytes[i] & 15]);
  }
}

// The key text of a blob, tag + separator + salt in hex; not ok() when its
// buffer could not be allocated. Room for one more character than needed,
// and quiet: a full buffer would report its text, key and all, to the log.
struct blob_key_text {
  // Example: tag "abc" expects 3 + 5 + 32 = 40 characters in a 41-byte buffer. ok() asks for that
  // exact length, so anything short of the full text counts as failure.
  blob_key_text(const char* tag, const uint8_t* salt)
      : expected(static_cast<int>(strlen(tag)) + kSeparatorChars + kSaltHexChars), text(expected + 1) {
    text.set_quiet(1);
    text.append(tag).append(vexa_key_blob_separator);
    append_hex(text, salt, vexa_key_blob_salt_size);
  }
  bool ok() const { return text.length() == expected; }

  int expected;
  vexa_heap_string_buffer text;
};

}  // namespace

int vexa_trivial_crypt_block(void* dest, int dest_size, const void* src, int src_len, const char* key_text) {
  if (!key_text) {
    report("Error in vexa_trivial_crypt_block(), NULL key.", VEXA_NOTIFY_SOFTFAIL);
    return 0;
  }
  if (!src) {
    report("Error in vexa_trivial_crypt_block(), NULL src.", VEXA_NOTIFY_SOFTFAIL);
    return 0;
  }
  if (!dest) {
    report("Error in vexa_trivial_crypt_block(), NULL dest.", VEXA_NOTIFY_SOFTFAIL);
    return 0;
  }
  if (src_len < 0) {
    report("Error in vexa_trivial_crypt_block(), negative length.", VEXA_NOTIFY_SANITY);
    return 0;
  }
  // Checked before any byte is written, so that a failed call (in place
  // too) leaves dest as it was.
  if (dest_size < src_len) {
    report_size("Error in vexa_trivial_crypt_block(), out of space in dest, dest size was only ", dest_size, ".");
    return 0;
  }

  // K: the digest of the key text in hex, followed by ":". Lengths are ints,
  // so the block number stays below 2^26 and cannot overflow.
  uint8_t key_digest[32];
  // The digest text plus its colon is 65 characters; the buffer holds 66.
  sha256(key_text, strlen(key_text), key_digest);
  vexa_heap_string_buffer prefix_text(kDigestHexChars + 2);
  prefix_text.set_quiet(1);
  append_hex(prefix_text, key_digest, 32);
  prefix_text.append_char(':');
  secure_wipe(key_digest, sizeof key_digest);
  if (prefix_text.length() != kDigestHexChars + 1) return 0;  // allocation failed, already reported

  // The prefix is hashed once and its state copied for each block, so each block adds only its
  // number and the final step.
  vexa_sha256_ctx prefix;
  sha256_init(prefix);
  sha256_update(prefix, prefix_text.text(), static_cast<size_t>(prefix_text.length()));

  const auto* in = static_cast<const uint8_t*>(src);
  auto* out = static_cast<uint8_t*>(dest);
  uint8_t keystream[32];
  // Block 0 covers bytes 0–31 under "...:0:", block 1 covers bytes 32–63 under "...:1:". A 70-byte
  // input takes three blocks, the last using 6 keystream bytes.
  for (int block = 0, i = 0; i < src_len; ++block) {
    char number[16];
    // The return is the count of characters written, e.g. 3 for "12:", so only those are hashed.
    const int digits = snprintf(number, sizeof number, "%d:", block);
    vexa_sha256_ctx ctx = prefix;
    sha256_update(ctx, number, static_cast<size_t>(digits));
    sha256_final(ctx, keystream);
    for (int k = 0; k < 32 && i < src_len; ++k, ++i) out[i] = in[i] ^ keystream[k];
  }
  secure_wipe(keystream, sizeof keystream);
  secure_wipe(&prefix, sizeof prefix);
  return src_len;
}

int unwrap_key_blob(const void* blob, int blob_len, const char* tag, void* out, int out_size) {
  if (!blob || !tag || !out) {
    report(!blob  ? "Error in unwrap_key_blob(), NULL blob."
           : !tag ? "Error in unwrap_key_blob(), NULL tag."
                  : "Error in unwrap_key_blob(), NULL out.",
           VEXA_NOTIFY_SOFTFAIL);
    return 0;
  }
  if (blob_len < vexa_key_blob_header_size) {
    report_size("Error in unwrap_key_blob(), blob of ", blob_len, " bytes is shorter than its 32-byte header.");
    return 0;
  }
  const int payload_len = blob_len - vexa_key_blob_header_size;
  // payload_len is 0 or more here. An out buffer that is too small returns 0 without a report.
  if (out_size < payload_len) return 0;

  const auto* bytes = static_cast<const uint8_t*>(blob);
  // The salt is the blob's first 16 bytes, stored unscrambled.
  blob_key_text key(tag, bytes);
  if (!key.ok()) return 0;

  // Check bytes and payload, unscrambled into a copy that is wiped on every path.
  const int body_len = blob_len - vexa_key_blob_salt_size;
  // body_len covers the check bytes and the payload: a 48-byte blob gives a 32-byte body and a
  // 16-byte payload.
  auto* body = new (std::nothrow) uint8_t[static_cast<size_t>(body_len)];
  if (!body) {
    report("Error in unwrap_key_blob(), allocation failed.", VEXA_NOTIFY_HARDFAIL);
    return 0;
  }
  int result = 0;
  if (vexa_trivial_crypt_block(body, body_len, bytes + vexa_key_blob_salt_size, body_len, key.text.text()) ==
      body_len) {
    uint8_t digest[32];
    // A wrong tag or a damaged blob gives a digest that differs from the check bytes, so result
    // stays 0 and out is never written.
    sha256(body + vexa_key_blob_salt_size, static_cast<size_t>(payload_len), digest);
    if (memcmp(digest, body, vexa_key_blob_salt_size) == 0) {
      memcpy(out, body + vexa_key_blob_salt_size, static_cast<size_t>(payload_len));
      result = payload_len;
    }
    secure_wipe(digest, sizeof digest);
  }
  secure_wipe(body, static_cast<size_t>(body_len));
  delete[] body;
  return result;
}

int wrap_key_blob(const void* payload, int payload_len, const char* tag, const uint8_t salt[16], void* out,
                  int out_size) {
  // A null payload passes only with payload_len 0 or below; the length check then decides.
  if ((!payload && payload_len > 0) || !tag || !salt || !out) {
    report(!tag     ? "Error in wrap_key_blob(), NULL tag."
           : !salt  ? "Error in wrap_key_blob(), NULL salt."
           : !out   ? "Error in wrap_key_blob(), NULL out."
                    : "Error in wrap_key_blob(), NULL payload.",
           VEXA_NOTIFY_SOFTFAIL);
    return 0;
  }
  // The upper bound keeps payload_len + 32 from overflowing int.
  if (payload_len < 0 || payload_len > INT_MAX - vexa_key_blob_header_size) {
    report_size("Error in wrap_key_blob(), bad payload length ", payload_len, ".");
    return 0;
  }
  const int blob_len = payload_len + vexa_key_blob_header_size;
  if (out_size < blob_len) {
    report_size("Error in wrap_key_blob(), out of space in out, out size was only ", out_size, ".");
    return 0;
  }
  blob_key_text key(tag, salt);
  if (!key.ok()) return 0;

  auto* bytes = static_cast<uint8_t*>(out);
  uint8_t digest[32];
  sha256(payload, static_cast<size_t>(payload_len), digest);
  memcpy(bytes, salt, vexa_key_blob_salt_size);
  memcpy(bytes + vexa_key_blob_salt_size, digest, vexa_key_blob_salt_size);
  if (payload_len > 0) memcpy(bytes + vexa_key_blob_header_size, payload, static_cast<size_t>(payload_len));
  secure_wipe(digest, sizeof digest);
  // Everything after the salt is scrambled in place. The salt stays readable because unwrapping
  // needs it to rebuild the key text.
  const int body_len = blob_len - vexa_key_blob_salt_size;
  uint8_t* body = bytes + vexa_key_blob_salt_size;
  if (vexa_trivial_crypt_block(body, body_len, body, body_len, key.text.text()) != body_len) {
    secure_wipe(bytes, static_cast<size_t>(blob_len));  // no clear payload left behind
    return 0;
  }
  return blob_len;
}
