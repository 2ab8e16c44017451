// Text from the window toolkit is UTF-8; the game server takes plain ASCII.
// Letters with marks lose them, common symbols become look-alikes and
// anything else becomes ".".
#pragma once

#include "core/vexa_string_buffer.h"

// Decodes one character at p into *code and returns the position after it,
// or null at the terminating zero. Lenient: a stray continuation byte yields
// its low six bits, a cut sequence yields the bits gathered so far and resumes
// at the first non-continuation byte, and lead bytes 0xF8-0xFF yield '.'.
const char* utf8_next(const char* p, unsigned int* code);

// Both stop at the end of the text or at a decoded code 0.
void utf8_to_ascii(const char* text, vexa_string_buffer_base& buffer);
// Writes at most size - 1 characters and a terminator; returns the count.
int utf8_to_ascii_n(const char* text, char* dest, int size);
