// Fixed Diffie-Hellman groups (safe primes, generator 2) for sockets that
// accept connections; the client itself never needs them.
#pragma once

#include <openssl/evp.h>

// The group for a key length of 768, 1024, 1536, 2048, 3072 or 4096 bits,
// built on first use and kept (the caller does not own it); null for any
// other length. Lengths below 1024 are served with a warning.
EVP_PKEY* get_tmp_dh_callback(int is_export, int key_length);
