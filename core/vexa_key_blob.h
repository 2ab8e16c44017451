// The keyed block scrambler and the stored key blobs built on it.
//
// A key blob is: 16 bytes of salt, then scrambled under the key text
// tag + vexa_key_blob_separator + salt in lower-case hex: the first 16 bytes
// of the SHA-256 of the payload, then the payload.
#pragma once

#include <cstdint>

// Part of the stored blob format: changing it makes every shipped blob
// unreadable.
constexpr char vexa_key_blob_separator[] = "~vkb:";
static_assert(sizeof vexa_key_blob_separator == 6, "the separator is five characters");

constexpr int vexa_key_blob_salt_size = 16;
constexpr int vexa_key_blob_header_size = 32;  // salt and check bytes

// Combines src_len bytes of src with a keystream derived from key_text by
// exclusive-or, so that a second pass with the same key text restores them.
// dest may be src itself. Returns src_len, or 0 on error (dest is then left
// untouched).
int vexa_trivial_crypt_block(void* dest, int dest_size, const void* src, int src_len, const char* key_text);

// Opens a key blob: returns the payload length with the payload copied to
// out, or 0 (out untouched) when the blob is short, out is too small, or the
// check bytes do not match.
int unwrap_key_blob(const void* blob, int blob_len, const char* tag, void* out, int out_size);

// Writes the key blob of a payload under tag and salt into out, which must
// not overlap the payload. Returns the blob length (payload_len + 32), or 0.
int wrap_key_blob(const void* payload, int payload_len, const char* tag, const uint8_t salt[16], void* out,
                  int out_size);
