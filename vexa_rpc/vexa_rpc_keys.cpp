/*
 * Loads the client's key pair and the authority's public key once each, from a file the player
 * names, else a file in the data directory, else the built-in bytes. configure only stores the
 * sources; client_key and authority_key load on their first call and afterwards return the kept
 * key, or null when it cannot sign or verify. The chosen blob is wiped once it has been imported.
 */
#include "vexa_rpc/vexa_rpc_keys.h"

#include <sys/stat.h>

#include <cstring>

#include "core/library_code_notify.h"
#include "core/secure_wipe.h"
#include "core/vexa_string_buffer.h"
#include "vexa_rpc/vexa_builtin_keys.h"
#include "vexa_rpc/vexa_key_file.h"

namespace {

int read_chosen_file(const std::string& path, std::vector<unsigned char>& out) {
  // A read failure is reported as a soft failure naming the path, and the caller gets 0 instead of
  // falling back to the built-in key.
  if (read_key_file(path, kMaxKeyBlobFileBytes, out)) return 1;
  vexa_string_buffer text;
  text.append("Error in choose_key_blob(), unable to read key file '").append(path.c_str()).append("'.");
  library_code_notify(text.text(), VEXA_NOTIFY_SOFTFAIL, VEXA_MODULE_RSALIB);
  return 0;
}

// A successful stat only shows that the path exists; whether it can be read is left to
// read_chosen_file, which reports the failure.
bool file_exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// The built-in key pair gets no full check here (its test runs it), which
// spares the first connect a tenth of a second; a pair from a file does,
// unless it holds the very same bytes.
bool is_builtin_blob(const std::vector<unsigned char>& blob, const unsigned char* builtin, int builtin_size) {
  // The sizes are compared first, so memcmp never reads past the end of the built-in bytes.
  return blob.size() == static_cast<size_t>(builtin_size) && std::memcmp(blob.data(), builtin, blob.size()) == 0;
}

// Opens the chosen blob into key; the blob of a private key is wiped after.
void load_key(vrk& key, bool private_key, const std::string& explicit_file, const char* data_dir,
              const char* file_name, const unsigned char* builtin, int builtin_size, const char* tag) {
  std::vector<unsigned char> blob;
  // When no blob can be chosen, the key is left unimported, and the tried flag keeps it from being
  // loaded again.
  if (!choose_key_blob(explicit_file.c_str(), data_dir, file_name, builtin, builtin_size, blob)) return;
  const int length = static_cast<int>(blob.size());
  if (private_key) {
    key.importv2(blob.data(), length, tag, is_builtin_blob(blob, builtin, builtin_size));
  } else {
    key.import2(blob.data(), length, tag);
  }
  // The bytes are wiped after either import, public or private.
  secure_wipe(blob.data(), blob.size());
}

}  // namespace

int choose_key_blob(const char* explicit_file, const char* data_dir, const char* file_name,
                    const unsigned char* builtin, int builtin_size, std::vector<unsigned char>& out) {
  // A non-empty explicit file always wins; if it cannot be read, the result is 0 with no fallback.
  if (explicit_file && *explicit_file) return read_chosen_file(explicit_file, out);
  if (data_dir) {
    const std::string in_data_dir = key_file_path(data_dir, file_name);
    // Only a file that exists is used; a present but unreadable file gives 0.
    if (file_exists(in_data_dir)) return read_chosen_file(in_data_dir, out);
  }
  out.assign(builtin, builtin + builtin_size);
  return 1;
}

void vexa_rpc_keys::configure(const char* client_key_file, const char* authority_key_file, const char* data_dir) {
  client_key_file_ = client_key_file ? client_key_file : "";
  authority_key_file_ = authority_key_file ? authority_key_file : "";
  data_dir_ = data_dir ? data_dir : "";
  // This keeps a data directory of "" (the current directory) apart from none at all.
  look_in_data_dir_ = data_dir != nullptr;
}

const vrk* vexa_rpc_keys::client_key() {
  if (!client_tried_) {
    // The flag is set before loading, so a failed load is not retried on later calls.
    client_tried_ = true;
    load_key(client_key_, true, client_key_file_, data_dir(), kClientKeyFileName, vexa_builtin_client_key,
             vexa_builtin_client_key_size, kClientKeyTag);
  }
  return client_key_.can_sign() ? &client_key_ : nullptr;
}

const vrk* vexa_rpc_keys::authority_key() {
  if (!authority_tried_) {
    authority_tried_ = true;
    load_key(authority_key_, false, authority_key_file_, data_dir(), kAuthorityKeyFileName,
             vexa_builtin_authority_key, vexa_builtin_authority_key_size, kAuthorityKeyTag);
  }
  return authority_key_.can_verify() ? &authority_key_ : nullptr;
}

vexa_rpc_keys& vexa_rpc_keys::instance() {
  // A function-local static is built on the first call, and C++ makes that initialization
  // thread-safe.
  static vexa_rpc_keys keys;
  return keys;
}
