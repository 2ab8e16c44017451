// The server's negotiation against arbitrary client bytes.
#include "fuzz/rpc_negotiation_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_negotiation(vexa_rpc_channel_base::ROLE_SERVER, data, size);
  return 0;
}
