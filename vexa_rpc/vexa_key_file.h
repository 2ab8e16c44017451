// Whole small files of key texts and key blobs, read and written at once.
#pragma once

#include <string>
#include <vector>

// 1 with the file's bytes in out; 0 when it cannot be read or is larger than
// max_bytes.
int read_key_file(const std::string& path, int max_bytes, std::vector<unsigned char>& out);
// Replaces the file with the bytes, readable by the owner only; 1 on success.
int write_key_file(const std::string& path, const void* bytes, size_t size);
// The path of name in dir ("" for the current directory).
std::string key_file_path(const std::string& dir, const std::string& name);
