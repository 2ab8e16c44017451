/*
 * Sets up the reference server's certificate and keys, then opens its two listening ports. start
 * checks SSL, the game text file, the certificate, the server key and the authority key, in that
 * order. Only after all of these pass does it open the text and RPC listeners, and failure_ names
 * the first problem found. Each accepted connection becomes a new session of the matching kind.
 * Every session is built from the same certificate and game text file name.
 */
#include "tools/reference_server/reference_server.h"

#include <unistd.h>

#include <vector>

#include "net/init_ssl.h"
#include "tools/reference_server/reference_game_text_feed.h"
#include "tools/reference_server/reference_listener.h"
#include "tools/reference_server/reference_rpc_session.h"
#include "tools/reference_server/reference_text_session.h"
#include "tools/reference_server/self_signed_certificate.h"
#include "vexa_rpc/vexa_builtin_keys.h"
#include "vexa_rpc/vexa_key_file.h"

reference_server::reference_server(const reference_server_options& options)
    : options_(options), certificate_(std::make_unique<self_signed_certificate>("127.0.0.1")) {
  // Only a file named in the options, never one that happens to lie in the
  // working directory.
  client_authority_.configure(nullptr, options_.authority_key_file.c_str(), nullptr);
}

reference_server::~reference_server() { stop(); }

bool reference_server::load_server_key() {
  if (options_.unsigned_key) {
    // A well-formed key pair with no signature entry at all.
    return server_key_.generate(2048, "Quorvane", "reference-unsigned") == 1;
  }
  // Without a named file, the path built in as REFERENCE_SERVER_KEY_FILE is read.
  const std::string file = options_.server_key_file.empty() ? REFERENCE_SERVER_KEY_FILE : options_.server_key_file;
  std::vector<unsigned char> blob;
  return read_key_file(file, kMaxKeyBlobFileBytes, blob) &&
         server_key_.importv2(blob.data(), static_cast<int>(blob.size()), kServerKeyTag) == 1;
}

bool reference_server::use_certificate_store() {
  const std::string cert = options_.cert_store + "/reference_server_cert.pem";
  const std::string key = options_.cert_store + "/reference_server_cert_key.pem";
  // The first start with an empty store saves the fresh certificate there; later starts find the
  // file and reuse it. Either way its paths become cert_file and cert_key_file, which start then
  // loads.
  if (access(cert.c_str(), F_OK) != 0 && !certificate_->save(cert.c_str(), key.c_str())) {
    failure_ = "cannot store the certificate in '" + options_.cert_store + "'";
    return false;
  }
  options_.cert_file = cert;
  options_.cert_key_file = key;
  return true;
}

bool reference_server::start() {
  if (!init_ssl()) {
    failure_ = "SSL could not be set up";
    return false;
  }
  if (!options_.game_text_file.empty() && !reference_game_text_feed::readable(options_.game_text_file)) {
    failure_ = "cannot read the game text file '" + options_.game_text_file + "'";
    return false;
  }
  // A store is used only when no certificate file is named.
  if (options_.cert_file.empty() && !options_.cert_store.empty() && !use_certificate_store()) return false;
  if (!options_.cert_file.empty() && !certificate_->load(options_.cert_file.c_str(), options_.cert_key_file.c_str())) {
    failure_ = "cannot load the certificate '" + options_.cert_file + "' with key '" + options_.cert_key_file + "'";
    return false;
  }
  if (!certificate_->ok()) {
    failure_ = "cannot make a certificate";
    return false;
  }
  if (!load_server_key()) {
    failure_ = "cannot load the server key";
    return false;
  }
  if (!client_authority_.authority_key()) {
    failure_ = "cannot load the authority key '" + options_.authority_key_file + "'";
    return false;
  }
  text_listener_ = new reference_listener(options_.text_port, accept_text, this);
  rpc_listener_ = new reference_listener(options_.rpc_port, accept_rpc, this);
  if (!text_listener_->ok() || !rpc_listener_->ok()) {
    failure_ = "cannot listen on the ports asked for";
    // stop closes whichever listener did open before the failure is reported.
    stop();
    return false;
  }
  return true;
}

void reference_server::stop() {
  // The listeners are closed but not deleted here; clearing the pointers lets the destructor call
  // stop again after an explicit stop.
  if (text_listener_) text_listener_->close();
  if (rpc_listener_) rpc_listener_->close();
  text_listener_ = nullptr;
  rpc_listener_ = nullptr;
}

// 0 when no listener is open, as before start or after stop.
int reference_server::text_port() const { return text_listener_ ? text_listener_->listening_port() : 0; }

int reference_server::rpc_port() const { return rpc_listener_ ? rpc_listener_->listening_port() : 0; }

void reference_server::accept_text(void* user, int handle, const sockaddr_in& peer) {
  auto* server = static_cast<reference_server*>(user);
  (new reference_text_session(*server->certificate_, server->options_.game_text_file))->start_accepted(handle, peer);
}

void reference_server::accept_rpc(void* user, int handle, const sockaddr_in& peer) {
  auto* server = static_cast<reference_server*>(user);
  // Each RPC connection gets its own session, built from the server's certificate, key, authority
  // and options.
  auto* session = new reference_rpc_session(*server->certificate_, &server->server_key_,
                                            server->client_authority_.authority_key(),
                                            server->options_.garbage_after_ack, server->options_.game_text_file);
  session->start_accepted(handle, peer);
}
