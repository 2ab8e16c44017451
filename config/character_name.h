// A character name from the server becomes part of a file name. Plain names
// are used exactly as they are, so that existing files still match; a name
// that could change the path is refused.
#pragma once

// The longest name whose file name (name + ".cfg") still fits a directory entry.
constexpr int kMaxCharacterNameLength = 251;

// 1 when the name is non-empty, at most kMaxCharacterNameLength bytes, and
// holds no path separator, no "..", and no control byte.
int character_name_is_safe(const char* name);
