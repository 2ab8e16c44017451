// Bounded string copies, line reads from files, and the heap copies that
// objects owning text fields keep.
#pragma once

#include <cstdio>

// Copies src into dest of size bytes. 1 when all of src fits; otherwise dest
// holds what fits (always terminated when size > 0), the loss is reported
// and the result is 0.
int safe_strcpy(char* dest, const char* src, int size);

// Reads one line (ended by "\n", "\r", a zero byte or the end of the file;
// the end is consumed, not stored) into buf. 0 when the file ended before
// any character, else the number of characters stored plus 1. Characters
// beyond size - 1 are read and dropped.
int fget_line(FILE* file, char* buf, int size);

// A heap copy of text, or null for null; free_string frees it and nulls *p.
char* dup_string(const char* text);
void free_string(char** p);
// *field becomes a heap copy of text (null for null). The old text is freed
// only after the copy is made, so text may be *field itself.
void replace_string(char** field, const char* text);
