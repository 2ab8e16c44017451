// Bytes of the RPC wire format built independently of the framers, and
// helpers that feed and drain the layers, for the RPC stack's tests.
#pragma once

#include <cstdint>
#include <string>

#include "core/vexa_crc32.h"
#include "vexa_rpc/vexa_proto_framer_frameinfo.pb.h"

inline std::string le32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
  return s;
}

// A block header claiming size and checksum, with a correct header checksum.
inline std::string wire_header(uint32_t size, uint32_t checksum) {
  std::string h = le32(size) + le32(checksum);
  const uint32_t c = crc32(h.data(), h.size());
  h += static_cast<char>(c & 0xff);
  h += static_cast<char>((c >> 8) & 0xff);
  return h;
}

inline std::string wire_block(const std::string& payload) {
  return wire_header(static_cast<uint32_t>(payload.size()), crc32(payload.data(), payload.size())) + payload;
}

inline std::string wire_frame(const vexa_rpc::vexa_proto_framer_frameinfo& info, const std::string& payload) {
  return wire_block(info.SerializeAsString()) + wire_block(payload);
}

inline const unsigned char* bytes_of(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

inline vexa_rpc::vexa_proto_framer_frameinfo packet_info(const char* proto_name, const char* service) {
  vexa_rpc::vexa_proto_framer_frameinfo info;
  info.set_proto_name(proto_name);
  info.set_rpc_service_name(service);
  info.set_message_type(vexa_rpc::vexa_proto_framer_frameinfo::PACKET);
  return info;
}

// Everything a layer with tx_fill(buffer, capacity) has to send, taken in
// pieces of at most chunk bytes.
template <class Layer>
std::string drain_tx(Layer& layer, int chunk = 4096) {
  std::string out;
  std::string buffer(static_cast<size_t>(chunk), '\0');
  for (;;) {
    const int n = layer.tx_fill(reinterpret_cast<unsigned char*>(&buffer[0]), chunk);
    if (n <= 0) return out;
    out.append(buffer, 0, static_cast<size_t>(n));
  }
}
