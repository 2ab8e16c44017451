// The CRC-32 of zlib and PNG (reflected polynomial 0xEDB88320, initial value
// and final exclusive-or 0xFFFFFFFF), used by the frame headers and payloads.
#pragma once

#include <cstddef>
#include <cstdint>

// The checksum of n bytes; no bytes give 0.
uint32_t crc32(const void* data, size_t n);

// Continues a checksum over more bytes, for data that arrives in pieces:
// crc32_update(crc32(a), b) is the checksum of a followed by b, and
// crc32_update(0, data, n) equals crc32(data, n).
uint32_t crc32_update(uint32_t crc, const void* data, size_t n);
