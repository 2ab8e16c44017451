// Authentication frames from a hostile peer, to either role of the
// authentication layer, after a valid negotiation. The input is a list of
// actions: arbitrary auth payloads, auth messages built from the input (with
// genuine keys and signatures where the input asks for them, so that the
// later steps are reached), frames of other types, raw stream bytes, and
// frames from the layer above. Checked: no crash, no leak, the status
// callback runs at most once, and a failed channel always has a text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <google/protobuf/stubs/logging.h>

#include "core/vexa_log.h"
#include "core/vexa_string_buffer.h"
#include "vexa_rpc/vexa_rpc_channel_auth.pb.h"
#include "vexa_rpc/vexa_rpc_channel_authenticated.h"
#include "vexa_rpc/vexa_rpc_channel_base.h"
#include "vexa_rpc/vrk.h"

namespace {

using auth_message = vexa_rpc::vexa_rpc_channel_auth;
using frame_info = vexa_rpc::vexa_proto_framer_frameinfo;

constexpr char kAuthType[] = "vexa_rpc.vexa_rpc_channel_auth";

struct fuzz_keys {
  vrk authority;
  vrk authority_public;
  vrk client;
  vrk server;
  vrk stranger;  // signed by nobody
  std::string client_text;
  std::string server_text;
  std::string stranger_text;
};

std::string public_text(const vrk& key) {
  vexa_heap_string_buffer text(40000);
  key.epkt(text);
  return text.text();
}

void must(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz set-up failed: %s\n", what);
  std::abort();
}

// Small keys, made once: RSA is slow.
fuzz_keys& keys() {
  static fuzz_keys* made = [] {
    auto* k = new fuzz_keys;
    must(k->authority.generate(1024, "Authority", "auth") == 1, "authority");
    must(k->authority_public.ipkt(public_text(k->authority).c_str()) == 1, "authority public");
    must(k->client.generate(1024, "Client", "client") == 1 && k->authority.sign_key(k->client) == 1, "client");
    must(k->server.generate(1024, "Server", "server") == 1 && k->authority.sign_key(k->server) == 1, "server");
    must(k->stranger.generate(1024, "Stranger", "stranger") == 1, "stranger");
    k->client_text = public_text(k->client);
    k->server_text = public_text(k->server);
    k->stranger_text = public_text(k->stranger);
    return k;
  }();
  return *made;
}

class input {
 public:
  input(const uint8_t* data, size_t size) : data_(data), left_(size) {}
  bool empty() const { return left_ == 0; }
  uint8_t byte() {
    if (!left_) return 0;
    --left_;
    return *data_++;
  }
  std::string bytes(size_t n) {
    n = n < left_ ? n : left_;
    std::string out(reinterpret_cast<const char*>(data_), n);
    data_ += n;
    left_ -= n;
    return out;
  }

 private:
  const uint8_t* data_;
  size_t left_;
};

struct session {
  explicit session(int role)
      : role(role),
        channel(role == 1 ? &keys().client : &keys().server, role, &keys().authority_public),
        peer(role == 1 ? 2 : 1) {
    channel.set_status_callback(&session::on_status, this);
  }

  static void on_status(vexa_rpc_channel_authenticated*, void* user, const char*) {
    ++static_cast<session*>(user)->reports;
  }

  // The peer's key pair and public key text: the other role's.
  const vrk& peer_key() const { return role == 1 ? keys().server : keys().client; }
  const std::string& peer_text() const { return role == 1 ? keys().server_text : keys().client_text; }

  void send(const frame_info& info, const std::string& payload) {
    peer.tx_send_block(info, reinterpret_cast<const unsigned char*>(payload.data()), static_cast<int>(payload.size()));
  }

  // Moves bytes both ways until neither side has more, and notes the
  // channel's nonce from what it sent.
  void shuttle() {
    unsigned char buffer[2048];
    for (int round = 0; round < 64; ++round) {
      const int to_channel = peer.tx_fill(buffer, sizeof buffer);
      if (to_channel > 0) channel.rx_store_bytes(buffer, to_channel);
      const int to_peer = channel.tx_fill(buffer, sizeof buffer);
      if (to_peer > 0) peer.rx_store_bytes(buffer, to_peer);
      read_peer_frames();
      if (to_channel <= 0 && to_peer <= 0) return;
    }
  }

  void read_peer_frames() {
    std::unique_ptr<frame_info> info;
    std::unique_ptr<unsigned char[]> payload;
    int size = 0;
    while (peer.rx_get_frame(&info, &payload, &size)) {
      auth_message message;
      if (info->frame_owner() != frame_info::OWNER_AUTH_CHANNEL || !message.ParseFromArray(payload.get(), size)) continue;
      if (!message.client_nonce().empty()) channel_nonce = message.client_nonce();
      if (!message.server_nonce().empty()) channel_nonce = message.server_nonce();
    }
  }

  std::string signature_over(const std::string& text, const vrk& key) {
    vexa_heap_string_buffer out(4000);
    key.ss(out, text.c_str());
    return out.text();
  }

  auth_message built_message(input& in) {
    auth_message message;
    message.set_auth_step(static_cast<auth_message::auth_steps>(in.byte() % 7));
    const uint8_t fields = in.byte();
    const std::string nonce = (fields & 1) ? std::string("0123456789abcdef").substr(0, 14 + in.byte() % 4)
                                           : in.bytes(in.byte() % 40);
    const std::string* key_texts[] = {&peer_text(), &keys().stranger_text, &keys().client_text};
    std::string key_text = (fields & 2) ? *key_texts[in.byte() % 3] : in.bytes(in.byte());
    if (fields & 4) key_text = key_text.substr(0, key_text.size() - (in.byte() % 8));
    std::string hash;
    switch ((fields >> 3) & 3) {
      case 0: hash = signature_over(channel_nonce, peer_key()); break;
      case 1: hash = signature_over(channel_nonce, keys().stranger); break;
      case 2: hash = in.bytes(in.byte() % 200); break;
      default: break;
    }
    if (role == 1) {
      message.set_server_nonce(nonce);
      message.set_server_public_key(key_text);
      message.set_server_hash(hash);
    } else {
      message.set_client_nonce(nonce);
      message.set_client_public_key(key_text);
      message.set_client_hash(hash);
    }
    if (fields & 32) message.set_auth_verdict(static_cast<auth_message::auth_verdicts>(in.byte() % 4));
    return message;
  }

  void act(input& in) {
    const uint8_t action = in.byte();
    frame_info info;
    info.set_frame_owner(frame_info::OWNER_AUTH_CHANNEL);
    info.set_proto_name(kAuthType);
    switch (action % 6) {
      case 0:  // any payload as an auth message
        send(info, in.bytes(in.byte()));
        break;
      case 1:
        send(info, built_message(in).SerializeAsString());
        break;
      case 2:  // another type name, or a frame of the layers above
        if (action & 8) info.set_frame_owner(frame_info::OWNER_UPPER_LAYERS);
        info.set_proto_name(in.bytes(in.byte() % 40));
        send(info, in.bytes(in.byte() % 64));
        break;
      case 3: {  // raw bytes into the stream
        const std::string raw = in.bytes(in.byte());
        channel.rx_store_bytes(reinterpret_cast<const unsigned char*>(raw.data()), static_cast<int>(raw.size()));
        break;
      }
      case 4: {  // the layer above sends
        if (!(action & 8)) info.set_frame_owner(frame_info::OWNER_UPPER_LAYERS);
        const std::string payload = in.bytes(in.byte() % 64);
        channel.tx_send_frame(info, reinterpret_cast<const unsigned char*>(payload.data()),
                              static_cast<int>(payload.size()));
        break;
      }
      default: {  // the layer above reads
        std::unique_ptr<frame_info> got;
        std::unique_ptr<unsigned char[]> payload;
        int size = 0;
        while (channel.rx_get_frame(&got, &payload, &size)) {
        }
        break;
      }
    }
    shuttle();
    check();
  }

  void check() {
    if (reports > 1) {
      std::fprintf(stderr, "status callback ran %d times\n", reports);
      std::abort();
    }
    const char* failure = channel.get_failure_text();
    if (failure && (!*failure || reports != 1)) {
      std::fprintf(stderr, "failure '%s' with %d reports\n", failure, reports);
      std::abort();
    }
  }

  int role;
  vexa_rpc_channel_authenticated channel;
  vexa_rpc_channel_base peer;
  std::string channel_nonce;
  int reports = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Quiet: the log and protobuf's complaints about the hostile bytes.
  log_level = 0;
  google::protobuf::SetLogHandler(nullptr);
  keys();
  input in(data, size);
  session s((in.byte() & 1) + 1);
  s.shuttle();
  for (int actions = 0; !in.empty() && actions < 64; ++actions) s.act(in);
  return 0;
}
