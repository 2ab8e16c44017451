// Base64 with the RFC 4648 alphabet and "=" padding, no line breaks; the
// decoder is lenient, as the key and signature texts expect.
#pragma once

class vexa_string_buffer_base;

// Appends the encoding of n bytes; 1 when every character fitted, 0 when the
// buffer overflowed (the text is then cut) or an argument was bad.
int base64_encode(vexa_string_buffer_base& buffer, const void* data, int n);
// The same for the characters of a zero-terminated text.
int base64_encode_text(vexa_string_buffer_base& buffer, const char* text);

// Decodes up to the first "=" or the end of the text; a character outside
// the alphabet counts as "A". Returns the number of bytes written, or 0 when
// dest is full and the text goes on with a character other than "=".
int base64_decode(void* dest, int size, const char* text);
