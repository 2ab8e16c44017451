/*
 * Sorts a list's hash text into a kind by its characters and length, and checks a file against it
 * by streaming the file through an OpenSSL EVP digest in 64 KiB reads and writing the digest as
 * lower-case hexadecimal. file_matches_hash joins the two: an opaque hash passes without the file
 * being opened, and otherwise the digest text must equal the hash exactly.
 */
#include "audio/soundpack_hash.h"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// An empty text passes this test, and soundpack_hash_kind_of then calls it opaque because of its
// length.
bool is_lower_hex(const std::string& text) {
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

struct md_ctx_free {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

struct file_close {
  void operator()(FILE* file) const { fclose(file); }
};

}  // namespace

soundpack_hash_kind soundpack_hash_kind_of(const std::string& hash) {
  if (!is_lower_hex(hash)) return soundpack_hash_kind::opaque;
  if (hash.size() == 40) return soundpack_hash_kind::sha1;
  if (hash.size() == 64) return soundpack_hash_kind::sha256;
  return soundpack_hash_kind::opaque;
}

std::string file_digest_text(const std::string& path, soundpack_hash_kind kind) {
  if (kind == soundpack_hash_kind::opaque) return "";
  std::unique_ptr<FILE, file_close> file(fopen(path.c_str(), "rb"));
  std::unique_ptr<EVP_MD_CTX, md_ctx_free> ctx(EVP_MD_CTX_new());
  if (!file || !ctx) return "";
  const EVP_MD* md = kind == soundpack_hash_kind::sha1 ? EVP_sha1() : EVP_sha256();
  if (EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1) return "";
  std::vector<char> buffer(65536);
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), file.get())) > 0) {
    if (EVP_DigestUpdate(ctx.get(), buffer.data(), n) != 1) return "";
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // A read error ends the loop just as end of file does, so ferror is what tells a partial read
  // from a whole one.
  if (ferror(file.get()) || EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) return "";
  static const char kHex[] = "0123456789abcdef";
  std::string text;
  for (unsigned int i = 0; i < length; ++i) {
    // High nibble first, then low: the byte 0xa7 becomes "a" then "7".
    text.push_back(kHex[digest[i] >> 4]);
    text.push_back(kHex[digest[i] & 15]);
  }
  return text;
}

bool file_matches_hash(const std::string& path, const std::string& hash) {
  const soundpack_hash_kind kind = soundpack_hash_kind_of(hash);
  return kind == soundpack_hash_kind::opaque || file_digest_text(path, kind) == hash;
}
