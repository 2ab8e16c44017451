// Hashes that place entries in the in-house hash tables: Jenkins
// one-at-a-time with a fixed seed. Not for anything an attacker must not steer.
#pragma once

#include <cstddef>
#include <cstdint>

// Seeded with n + 0x5D3B915D, one step per byte, then the final mix.
uint32_t hash_bytes(const void* data, size_t n);

// Seeded with 0x5D3B915D, one step per character, then one per byte of the
// 32-bit length (lowest first), then the final mix. A null text hashes as "".
uint32_t hash_string(const char* text);
