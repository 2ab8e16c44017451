// Wide text (the toolkit's edit controls and clipboard) to and from UTF-8.
#pragma once

#include <cstddef>
#include <string>

// At most max_bytes of UTF-8; a character that would not fit whole is left
// out with everything after it, so the result never ends in half a character.
std::string wide_to_utf8(const std::wstring& text, size_t max_bytes);

// Lenient, as utf8_next: stray bytes never stop the decoding.
std::wstring utf8_to_wide(const std::string& text);
