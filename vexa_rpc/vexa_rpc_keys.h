// The keys of the RPC authentication as settings: the client's own key pair
// and the authority's public key come from files the player names, else
// from files of documented names in the data directory, else from the
// blobs built into the program.
#pragma once

#include <string>
#include <vector>

#include "vexa_rpc/vrk.h"

// Key blob files in the data directory that replace the built-in keys.
constexpr char kClientKeyFileName[] = "tolvik_client_key.blob";
constexpr char kAuthorityKeyFileName[] = "tolvik_authority_key.blob";
// A key blob file larger than this is refused.
constexpr int kMaxKeyBlobFileBytes = 65536;

// Chooses one blob: the explicit file when one is named (null or "" for
// none), else file_name in data_dir ("" for the current directory) when it
// exists, else the built-in bytes. 1 with the bytes in out; 0 (logged) when
// a named or present file cannot be read: a key the player chose is never
// silently replaced by the built-in one.
int choose_key_blob(const char* explicit_file, const char* data_dir, const char* file_name,
                    const unsigned char* builtin, int builtin_size, std::vector<unsigned char>& out);

class vexa_rpc_keys {
 public:
  vexa_rpc_keys() = default;
  vexa_rpc_keys(const vexa_rpc_keys&) = delete;
  vexa_rpc_keys& operator=(const vexa_rpc_keys&) = delete;

  // Where the keys come from; takes effect for keys not loaded yet.
  void configure(const char* client_key_file, const char* authority_key_file, const char* data_dir);

  // Loaded on first use and kept; null when the blob does not open (the
  // exchange then fails, or every peer key is rejected).
  const vrk* client_key();
  const vrk* authority_key();

  // The keys of this process.
  static vexa_rpc_keys& instance();

 private:
  std::string client_key_file_;
  std::string authority_key_file_;
  std::string data_dir_;
  vrk client_key_;
  vrk authority_key_;
  bool client_tried_ = false;
  bool authority_tried_ = false;
};
