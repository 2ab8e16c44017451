// The parse step shared by packet handlers, transaction handlers and
// transactions: a received frame's payload becomes the message they expect.
#pragma once

#include <google/protobuf/message_lite.h>

#include "vexa_rpc/vexa_proto_framer_frameinfo.pb.h"

// True when the frame names the expected type (its first word, ignoring
// case) and the payload parses into out; a missing payload gives the message
// with every field at its default. Failures are logged under who, the class
// name of the caller.
bool vexa_rpc_try_extract_proto(const char* who, const char* expected_type,
                                const vexa_rpc::vexa_proto_framer_frameinfo& info, const unsigned char* payload,
                                int size, google::protobuf::MessageLite* out);
