// Bytes as lower-case hexadecimal, for comparing digests and blobs in tests.
#pragma once

#include <cstddef>
#include <string>

std::string hex_text(const void* data, size_t n);
