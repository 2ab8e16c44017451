// The process-wide pseudo-random generator: Marsaglia's lag-8
// multiply-with-carry with multiplier 809430660. Not for secrets.
#pragma once

#include <cstdint>

class vexa_string_buffer_base;

uint32_t random_next();
int random_range(int n);  // 1..n (1 for n below 1)
double random_unit();     // [0, 1)
// Appends count characters from "0"-"9" and "a"-"v".
void random_base32(vexa_string_buffer_base& buffer, int count);
// Appends count characters from "0"-"9" and "a"-"z", where h, j and s are
// written as i, k and t.
void random_base36(vexa_string_buffer_base& buffer, int count);

// Mixes the microsecond clock and the monotonic tick counter into the state.
void random_reseed();
// Mixes one value into the state, as random_reseed does with each of its two.
void random_mix_in(uint64_t value);
// Restores the fixed starting state.
void random_reset();
