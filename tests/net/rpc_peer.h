// The far end of an RPC connection inside a loopback peer's script: the
// reference server's key, and a pump between the TLS link and one layer of
// the RPC stack (the negotiation layer, or the authenticated channel).
// Header only, like the other helpers that need the network library.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/vexa_string_buffer.h"
#include "tests/net/loopback_peer.h"
#include "tests/vexa_rpc/rpc_wire.h"
#include "vexa_rpc/vexa_builtin_keys.h"
#include "vexa_rpc/vexa_key_file.h"
#include "vexa_rpc/vexa_rpc_keys.h"
#include "vexa_rpc/vrk.h"

// The reference game server's key pair, which the built-in authority signed.
inline const vrk& reference_server_key() {
  static const vrk* key = [] {
    auto* made = new vrk;
    std::vector<unsigned char> blob;
    if (read_key_file(REFERENCE_SERVER_KEY_FILE, kMaxKeyBlobFileBytes, blob)) {
      made->importv2(blob.data(), static_cast<int>(blob.size()), kServerKeyTag);
    }
    return made;
  }();
  return *key;
}

inline std::string public_key_text(const vrk& key) {
  vexa_heap_string_buffer text(40000);
  key.epkt(text);
  return text.text();
}

// Sends what the layer has for the link and stores what arrives, until
// done() or the time is up; false on time.
template <class Layer>
bool pump_rpc(peer_link& link, Layer& layer, const std::function<bool()>& done, int timeout_ms = 5000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    const std::string out = drain_tx(layer);
    if (!out.empty() && !link.send(out)) return false;
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    const std::string in = link.receive_some(5);
    if (!in.empty()) layer.rx_store_bytes(bytes_of(in), static_cast<int>(in.size()));
  }
}
