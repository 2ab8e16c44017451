// vexa_keytool: makes and signs the RSA keys of the RPC authentication and
// writes the stored key blobs the programs load.
//
// Usage (every command exits 0 on success, 1 on failure with a message on
// standard error, 2 on a usage error):
//   vexa_keytool new <name> <id> <private-key-text-out> [bits]
//       A new key pair (default 3072 bits, 1024-16384) as a private key text.
//       <name> is the name shown to the peer (a server's name), <id> the
//       identifier signature entries are matched by; neither may hold ":" or
//       blanks. An authority is a key like any other.
//   vexa_keytool sign <signer-private-key-text> <key-text>
//       Adds the signer's signature entry to a private or public key text,
//       in place (an older entry of the same signer is replaced).
//   vexa_keytool public <private-key-text> <public-key-text-out>
//       The public key text of a key pair, with its signature entries.
//   vexa_keytool check <authority-key-text> <key-text>
//       Exits 0 when the key carries a valid signature by the authority.
//   vexa_keytool wrap <tag> <key-text> <blob-out>
//       The stored blob of a key text under an 8-character tag, with a
//       fresh random salt.
//   vexa_keytool unwrap <tag> <blob> <key-text-out>
//       Opens a stored blob and writes the key text inside.
//   vexa_keytool cpp <symbol> <blob>
//       Prints the blob as C++ definitions of <symbol> and <symbol>_size.
// Files holding private keys are written readable by their owner only.
#include <openssl/rand.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/secure_wipe.h"
#include "core/vexa_key_blob.h"
#include "core/vexa_log.h"
#include "core/vexa_string_buffer.h"
#include "vexa_rpc/vexa_key_file.h"
#include "vexa_rpc/vrk.h"

namespace {

constexpr int kMaxKeyTextBytes = 65536;
constexpr int kDefaultBits = 3072;
constexpr int kTagLength = 8;

int fail(const char* what, const char* detail) {
  std::fprintf(stderr, "vexa_keytool: %s '%s'\n", what, detail);
  return 1;
}

// A key text file, without the line end the tool writes after it.
struct key_text {
  std::string text;
  ~key_text() { secure_wipe(&text[0], text.size()); }
};

bool read_key_text(const char* path, key_text& out) {
  std::vector<unsigned char> bytes;
  if (!read_key_file(path, kMaxKeyTextBytes, bytes)) return false;
  out.text.assign(bytes.begin(), bytes.end());
  secure_wipe(bytes.data(), bytes.size());
  while (!out.text.empty() && std::strchr("\r\n \t", out.text.back())) out.text.pop_back();
  return true;
}

// Loads a private or a public key text; private tells which it was.
bool load_key(const char* path, vrk& key, bool& private_key) {
  key_text file;
  if (!read_key_text(path, file)) return false;
  private_key = key.ivkt(file.text.c_str()) == 1;
  return private_key || key.ipkt(file.text.c_str()) == 1;
}

bool write_text(const char* path, const vexa_string_buffer_base& text) {
  std::string line(text.text(), static_cast<size_t>(text.length()));
  line.push_back('\n');
  const bool written = write_key_file(path, line.data(), line.size());
  secure_wipe(&line[0], line.size());
  return written;
}

int usage() {
  std::fprintf(stderr,
               "usage: vexa_keytool new <name> <id> <private-key-text-out> [bits]\n"
               "       vexa_keytool sign <signer-private-key-text> <key-text>\n"
               "       vexa_keytool public <private-key-text> <public-key-text-out>\n"
               "       vexa_keytool check <authority-key-text> <key-text>\n"
               "       vexa_keytool wrap <tag> <key-text> <blob-out>\n"
               "       vexa_keytool unwrap <tag> <blob> <key-text-out>\n"
               "       vexa_keytool cpp <symbol> <blob>\n");
  return 2;
}

bool valid_tag(const char* tag) { return std::strlen(tag) == kTagLength; }

int command_new(const char* name, const char* id, const char* out, const char* bits_text) {
  char* end = nullptr;
  const long bits = bits_text ? std::strtol(bits_text, &end, 10) : kDefaultBits;
  if (bits_text && (*end || end == bits_text)) return usage();
  vrk key;
  if (bits > INT_MAX || !key.generate(static_cast<int>(bits), name, id)) return fail("cannot make a key of that size or name", bits_text ? bits_text : name);
  vexa_heap_string_buffer text(4 * kMaxKeyTextBytes);
  if (!key.evkt(text) || !write_text(out, text)) return fail("cannot write key text", out);
  return 0;
}

int command_sign(const char* signer_path, const char* key_path) {
  vrk signer;
  vrk key;
  bool signer_private = false;
  bool key_private = false;
  if (!load_key(signer_path, signer, signer_private) || !signer_private) return fail("not a private key text", signer_path);
  if (!load_key(key_path, key, key_private)) return fail("not a key text", key_path);
  if (!signer.sign_key(key)) return fail("cannot sign", key_path);
  vexa_heap_string_buffer text(4 * kMaxKeyTextBytes);
  if (!(key_private ? key.evkt(text) : key.epkt(text)) || !write_text(key_path, text)) {
    return fail("cannot write key text", key_path);
  }
  return 0;
}

int command_public(const char* key_path, const char* out) {
  vrk key;
  bool private_key = false;
  if (!load_key(key_path, key, private_key)) return fail("not a key text", key_path);
  vexa_string_buffer text;
  if (!key.epkt(text) || !write_text(out, text)) return fail("cannot write key text", out);
  return 0;
}

int command_check(const char* authority_path, const char* key_path) {
  vrk authority;
  vrk key;
  bool private_key = false;
  if (!load_key(authority_path, authority, private_key)) return fail("not a key text", authority_path);
  if (!load_key(key_path, key, private_key)) return fail("not a key text", key_path);
  if (!key.vpks(authority)) return fail("no valid signature by the authority on", key_path);
  return 0;
}

int command_wrap(const char* tag, const char* key_path, const char* out) {
  if (!valid_tag(tag)) return fail("a tag has 8 characters, not", tag);
  key_text file;
  vrk key;
  bool private_key = false;
  if (!read_key_text(key_path, file) || !load_key(key_path, key, private_key)) return fail("not a key text", key_path);
  uint8_t salt[vexa_key_blob_salt_size];
  if (RAND_bytes(salt, sizeof salt) != 1) return fail("no random bytes for the salt of", out);
  const int text_length = static_cast<int>(file.text.size());
  std::vector<unsigned char> blob(file.text.size() + vexa_key_blob_header_size);
  const int length = wrap_key_blob(file.text.data(), text_length, tag, salt, blob.data(), static_cast<int>(blob.size()));
  if (length <= 0 || !write_key_file(out, blob.data(), static_cast<size_t>(length))) return fail("cannot write blob", out);
  return 0;
}

int command_unwrap(const char* tag, const char* blob_path, const char* out) {
  std::vector<unsigned char> blob;
  if (!read_key_file(blob_path, kMaxKeyTextBytes, blob)) return fail("cannot read blob", blob_path);
  std::vector<unsigned char> text(blob.size());
  const int length = unwrap_key_blob(blob.data(), static_cast<int>(blob.size()), tag, text.data(),
                                     static_cast<int>(text.size()));
  if (length <= 0) return fail("the blob does not open under that tag", blob_path);
  text.resize(static_cast<size_t>(length));
  text.push_back('\n');
  const bool written = write_key_file(out, text.data(), text.size());
  secure_wipe(text.data(), text.size());
  return written ? 0 : fail("cannot write key text", out);
}

int command_cpp(const char* symbol, const char* blob_path) {
  std::vector<unsigned char> blob;
  if (!read_key_file(blob_path, kMaxKeyTextBytes, blob)) return fail("cannot read blob", blob_path);
  std::printf("const unsigned char %s[] = {", symbol);
  for (size_t i = 0; i < blob.size(); ++i) std::printf("%s0x%02x,", i % 12 == 0 ? "\n    " : " ", blob[i]);
  std::printf("\n};\nconst int %s_size = %zu;\n", symbol, blob.size());
  return 0;
}


}  // namespace

int main(int argc, char** argv) {
  // The key class reports into the log; the tool speaks for itself.
  log_level = 0;
  if (argc < 2) return usage();
  const std::string command = argv[1];
  const int args = argc - 2;
  char** arg = argv + 2;
  if (command == "new" && (args == 3 || args == 4)) return command_new(arg[0], arg[1], arg[2], args == 4 ? arg[3] : nullptr);
  if (command == "sign" && args == 2) return command_sign(arg[0], arg[1]);
  if (command == "public" && args == 2) return command_public(arg[0], arg[1]);
  if (command == "check" && args == 2) return command_check(arg[0], arg[1]);
  if (command == "wrap" && args == 3) return command_wrap(arg[0], arg[1], arg[2]);
  if (command == "unwrap" && args == 3) return command_unwrap(arg[0], arg[1], arg[2]);
  if (command == "cpp" && args == 2) return command_cpp(arg[0], arg[1]);
  return usage();
}
