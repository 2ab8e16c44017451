// Finding the web address a click landed on in a line of plain text.
#pragma once

#include <string>

// False for control characters, space, '!', '"', '\'', '*', '<', '>', '`'
// and bytes from 127 on.
bool is_url_char(unsigned char c);
// Starts with "http://", "https://" or "ftp://".
bool has_url_scheme(const char* s);
// A scheme or "www." accepts at once; otherwise the text must end in a dot
// and 2-4 lower-case letters, optionally followed by a port or a path.
bool looks_like_url(const char* s);

// The address around offset a of line (length characters): its text, its
// first index and its last index. Brackets of the path are balanced, so a
// closing bracket without an opening one ends it; trailing ",.?" are not part
// of it. An e-mail address (an '@' without a scheme) is no address.
bool extract_url_at(const char* line, int length, int a, std::string& url, int& first, int& last);
