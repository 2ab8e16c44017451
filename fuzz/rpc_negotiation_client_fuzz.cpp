// The client's negotiation against arbitrary server bytes.
#include "fuzz/rpc_negotiation_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_negotiation(vexa_rpc_channel_base::ROLE_CLIENT, data, size);
  return 0;
}
