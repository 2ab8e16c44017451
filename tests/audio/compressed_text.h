// Text compressed the way a web server's list is: gzip or zlib wrapping, at
// zlib's level 0 (stored, as large as the text) to 9.
#pragma once

#include <string>

enum class compressed_wrapping { gzip, zlib };
std::string compress_text(const std::string& text, compressed_wrapping wrapping = compressed_wrapping::gzip,
                          int level = 9);
