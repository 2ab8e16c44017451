// Text compressed the way a web server's list is: gzip or zlib wrapping.
#pragma once

#include <string>

enum class compressed_wrapping { gzip, zlib };
std::string compress_text(const std::string& text, compressed_wrapping wrapping = compressed_wrapping::gzip);
