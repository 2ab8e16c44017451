#include "vexa_rpc/vexa_auth_nonce.h"

#include <openssl/err.h>
#include <openssl/rand.h>

#include "core/secure_wipe.h"

int make_auth_nonce(char* out) {
  static const char kAlphabet[] = "0123456789abcdefghijklmnopqrstuv";
  unsigned char bytes[kAuthNonceLength];
  out[0] = 0;
  if (RAND_bytes(bytes, kAuthNonceLength) != 1) {
    ERR_clear_error();
    return 0;
  }
  // 32 divides 256, so the low five bits of a byte are uniform.
  for (int i = 0; i < kAuthNonceLength; ++i) out[i] = kAlphabet[bytes[i] & 31];
  out[kAuthNonceLength] = 0;
  secure_wipe(bytes, sizeof bytes);
  return 1;
}
