// Sound names come from the server and become paths under the soundpack:
// only plain relative names are let through.
#pragma once

#include <string>

constexpr int kMaxSoundNameChars = 200;

// 1 for a name of at most 200 characters made of non-empty "/"-separated
// segments other than "." and "..", with no backslash and no control byte.
int sound_name_is_safe(const std::string& name);

// The name with A-Z lowered: the second try on a case-sensitive file system.
std::string sound_name_lower_case(const std::string& name);

// The name for a log line: control bytes shown as '?', at most 200 characters.
std::string sound_name_printable(const std::string& name);
