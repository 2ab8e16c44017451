// SHA-256 (FIPS 180-4), incremental over any split of the input: the digest
// of the key texts, signatures and key blobs.
#pragma once

#include <cstddef>
#include <cstdint>

struct vexa_sha256_ctx {
  uint64_t bit_count;
  uint32_t state[8];
  uint8_t block[64];
  uint32_t fill;  // bytes waiting in block
};

struct vexa_sha256_digest {
  int length;  // 32 once computed, 0 when there was nothing to digest
  uint8_t bytes[32];
};

void sha256_init(vexa_sha256_ctx& ctx);
void sha256_update(vexa_sha256_ctx& ctx, const void* data, size_t n);
// Writes the 32 digest bytes and wipes the context, which may hold key text.
void sha256_final(vexa_sha256_ctx& ctx, uint8_t digest[32]);

// The digest of n bytes in one call.
void sha256(const void* data, size_t n, uint8_t digest[32]);
// The digest of a zero-terminated text (without the terminator).
void sha256_text(vexa_sha256_digest& record, const char* text);
