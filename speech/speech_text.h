// What of a line of game text is worth saying: its printable characters,
// blanks run together and trimmed. A line without a single letter or digit
// (a rule of dashes, a lone prompt mark, an empty line) says nothing a
// listener could use, so it is not said at all.
#pragma once

#include <string>

// Valid UTF-8 whatever the input; empty when there is nothing to say.
std::string speakable_text(const std::string& line);
