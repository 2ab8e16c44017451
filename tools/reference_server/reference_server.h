// The reference game server: a text port and an RPC port on 127.0.0.1,
// each accepting any number of connections into the same small world. Its
// sockets live in the world list like every other polled socket, so the
// server runs wherever the socket layer's passes run: in its own program
// (reference_game_server) or inside a test.
#pragma once

#include <netinet/in.h>

#include <memory>
#include <string>

#include "vexa_rpc/vexa_rpc_keys.h"
#include "vexa_rpc/vrk.h"

class reference_listener;
class self_signed_certificate;

struct reference_server_options {
  int text_port = 0;  // 0: any free port
  int rpc_port = 0;
  std::string server_key_file;  // key blob, tag "tvksrvky"; empty: the one in tools/
  std::string authority_key_file;  // public key blob, tag "tvkauthk"; empty: the built-in one
  std::string cert_file;        // PEM certificate and key; empty: a fresh
  std::string cert_key_file;    // self-signed certificate for 127.0.0.1
  // A directory that keeps the self-signed certificate from one start to the
  // next (made on the first), so that a client's pin of it holds.
  std::string cert_store;
  // Sent to every session as its game text once it is ready, instead of
  // the greeting; empty: the greeting.
  std::string game_text_file;
  bool unsigned_key = false;    // present a key no authority signed
  bool garbage_after_ack = false;
};

class reference_server {
 public:
  explicit reference_server(const reference_server_options& options);
  ~reference_server();
  reference_server(const reference_server&) = delete;
  reference_server& operator=(const reference_server&) = delete;

  // Opens both ports; false with failure() telling why.
  bool start();
  // Stops listening; open sessions go on until they close.
  void stop();

  int text_port() const;
  int rpc_port() const;
  const std::string& failure() const { return failure_; }
  const self_signed_certificate& certificate() const { return *certificate_; }

 private:
  bool use_certificate_store();
  static void accept_text(void* user, int handle, const sockaddr_in& peer);
  static void accept_rpc(void* user, int handle, const sockaddr_in& peer);
  bool load_server_key();

  reference_server_options options_;
  std::unique_ptr<self_signed_certificate> certificate_;
  vrk server_key_;
  vexa_rpc_keys client_authority_;  // whose signature a client key must carry
  reference_listener* text_listener_ = nullptr;  // owned by the world list
  reference_listener* rpc_listener_ = nullptr;
  std::string failure_;
};
