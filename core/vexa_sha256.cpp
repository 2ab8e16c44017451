/*
 * Keeps a running state of eight words and a 64-byte block. Update fills the block and compresses
 * each full 64 bytes; final pads the rest, adds the length and writes the state out big-endian. A
 * context needs sha256_init before update, and final wipes it, so reuse needs init again. The
 * one-call helpers run the same three steps.
 */
#include "core/vexa_sha256.h"

#include <cstring>

#include "core/library_code_notify.h"
#include "core/secure_wipe.h"

namespace {

constexpr uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr uint32_t kInitialState[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                       0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// Every caller passes n between 2 and 25, so neither shift reaches 32.
inline uint32_t rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

inline uint32_t load_be32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

// Compresses whole 64-byte blocks. The message schedule is a rolling window
// of 16 words that is wiped once at the end: it holds the input, which may
// be key text.
void compress_blocks(uint32_t state[8], const uint8_t* data, size_t blocks) {
  uint32_t w[16];
  for (; blocks > 0; --blocks, data += 64) {
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
    for (int i = 0; i < 64; ++i) {
      uint32_t word;
      if (i < 16) {
        word = load_be32(data + 4 * i);
      } else {
        // For rounds 16 to 63 the window still holds the last 16 words. Slot i & 15 holds word
        // i-16 until it is overwritten, so at round 16 slot 0 holds word 0, slot 1 word 1, slot 9
        // word 9 and slot 14 word 14.
        const uint32_t w15 = w[(i - 15) & 15];
        const uint32_t w2 = w[(i - 2) & 15];
        const uint32_t s0 = rotr(w15, 7) ^ rotr(w15, 18) ^ (w15 >> 3);
        const uint32_t s1 = rotr(w2, 17) ^ rotr(w2, 19) ^ (w2 >> 10);
        word = w[i & 15] + s0 + w[(i - 7) & 15] + s1;
      }
      w[i & 15] = word;
      const uint32_t t1 = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRoundConstants[i] + word;
      const uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
      h = g;
      g = f;
      f = e;
      e = d + t1;
      d = c;
      c = b;
      b = a;
      a = t1 + t2;
    }
    // Each block's result is added to the state it started from, not put in its place.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
  }
  secure_wipe(w, sizeof w);
}

}  // namespace

void sha256_init(vexa_sha256_ctx& ctx) {
  ctx.bit_count = 0;
  memcpy(ctx.state, kInitialState, sizeof ctx.state);
  memset(ctx.block, 0, sizeof ctx.block);
  ctx.fill = 0;
}

void sha256_update(vexa_sha256_ctx& ctx, const void* data, size_t n) {
  // Null data with a length of zero does nothing quietly. Null data with bytes to read is reported
  // and ignored.
  if (!data) {
    if (n) library_code_notify("Error in sha256_update(), NULL data.", VEXA_NOTIFY_SANITY, VEXA_MODULE_CORE);
    return;
  }
  const auto* p = static_cast<const uint8_t*>(data);
  ctx.bit_count += static_cast<uint64_t>(n) * 8;
  // Tops up a partly filled block first. With 60 bytes waiting and 10 arriving, 4 complete the
  // block, which is compressed, and the other 6 are kept.
  if (ctx.fill) {
    const size_t take = n < 64 - ctx.fill ? n : 64 - ctx.fill;
    memcpy(ctx.block + ctx.fill, p, take);
    ctx.fill += static_cast<uint32_t>(take);
    p += take;
    n -= take;
    if (ctx.fill < 64) return;
    compress_blocks(ctx.state, ctx.block, 1);
    ctx.fill = 0;
  }
  // Whole blocks are compressed straight from the input without copying. The tail under 64 bytes
  // waits in the block.
  compress_blocks(ctx.state, p, n / 64);
  p += n / 64 * 64;
  n %= 64;
  memcpy(ctx.block, p, n);
  ctx.fill = static_cast<uint32_t>(n);
}

void sha256_final(vexa_sha256_ctx& ctx, uint8_t digest[32]) {
  const uint64_t bits = ctx.bit_count;
  // There is always room for the 0x80 byte, since fill stays below 64 between calls.
  ctx.block[ctx.fill++] = 0x80;
  // The length needs bytes 56 to 63. A 55-byte message reaches 56 and fits; a 56-byte one reaches
  // 57 and needs an extra padding block first.
  if (ctx.fill > 56) {
    memset(ctx.block + ctx.fill, 0, 64 - ctx.fill);
    compress_blocks(ctx.state, ctx.block, 1);
    ctx.fill = 0;
  }
  memset(ctx.block + ctx.fill, 0, 56 - ctx.fill);
  // The bit count goes in big-endian, most significant byte first.
  for (int i = 0; i < 8; ++i) ctx.block[56 + i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
  compress_blocks(ctx.state, ctx.block, 1);
  for (int i = 0; i < 8; ++i) {
    for (int k = 0; k < 4; ++k) digest[4 * i + k] = static_cast<uint8_t>(ctx.state[i] >> (24 - 8 * k));
  }
  secure_wipe(&ctx, sizeof ctx);
}

void sha256(const void* data, size_t n, uint8_t digest[32]) {
  vexa_sha256_ctx ctx;
  sha256_init(ctx);
  sha256_update(ctx, data, n);
  sha256_final(ctx, digest);
}

void sha256_text(vexa_sha256_digest& record, const char* text) {
  // Zeroing first leaves length 0 for a null text.
  memset(&record, 0, sizeof record);
  if (!text) {
    library_code_notify("Error in sha256_text(), NULL text.", VEXA_NOTIFY_SANITY, VEXA_MODULE_CORE);
    return;
  }
  sha256(text, strlen(text), record.bytes);
  record.length = 32;
}
