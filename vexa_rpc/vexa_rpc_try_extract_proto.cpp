/*
 * Checks that a frame names the expected proto type and parses its payload into the caller's
 * message, logging each failure under the caller's name.
 */
#include "vexa_rpc/vexa_rpc_try_extract_proto.h"

#include "core/library_code_notify.h"
#include "core/vexa_word_helpers.h"

bool vexa_rpc_try_extract_proto(const char* who, const char* expected_type,
                                const vexa_rpc::vexa_proto_framer_frameinfo& info, const unsigned char* payload,
                                int size, google::protobuf::MessageLite* out) {
  // Nearly every frame names its type exactly as expected; only the others
  // need the word compare, which ignores case.
  if (info.proto_name() != expected_type && !word_equals(info.proto_name().c_str(), expected_type)) {
    library_code_notifyf(VEXA_NOTIFY_PERR, VEXA_MODULE_RPC_CHANNEL_INTERFACE,
                "Error in %s::try_extract_proto(), expected proto type '%s', got type '%s'.", who, expected_type,
                info.proto_name().c_str());
    return false;
  }
  // The message is cleared before the empty-payload return, so a frame with no payload gives
  // defaults, not the previous packet's values.
  out->Clear();
  // A null payload, or a size of zero or less, is accepted as an empty message and is not treated
  // as an error.
  if (!payload || size <= 0) return true;
  if (!out->ParseFromArray(payload, size)) {
    library_code_notifyf(VEXA_NOTIFY_PERR, VEXA_MODULE_RPC_CHANNEL_INTERFACE,
                "Error in %s::try_extract_proto(), parse failed for type '%s'.", who, expected_type);
    return false;
  }
  return true;
}
