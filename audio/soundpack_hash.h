// The hash a soundpack list gives for a file, checked against the file
// itself: 40 lower-case hexadecimal digits are a SHA-1 (what common tools
// write), 64 a SHA-256. Any other hash is an opaque text that the updater
// only compares between lists.
#pragma once

#include <string>

enum class soundpack_hash_kind { opaque, sha1, sha256 };

soundpack_hash_kind soundpack_hash_kind_of(const std::string& hash);

// The file's digest of that kind in lower-case hexadecimal; "" when the
// file cannot be read whole (and for an opaque kind).
std::string file_digest_text(const std::string& path, soundpack_hash_kind kind);

// True when the file's digest is the hash, or the hash is opaque.
bool file_matches_hash(const std::string& path, const std::string& hash);
