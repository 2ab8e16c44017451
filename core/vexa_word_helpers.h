// Splitting command and settings text into words and lines, and matching
// typed (possibly abbreviated) command words. Words end at a space, tab or
// newline; a carriage return is an ordinary character. The helpers work in
// place and return pointers into the caller's text.
#pragma once

// The second word of text, or null when there is none.
const char* next_arg(const char* text);
char* next_arg(char* text);

// The start of the last word, or text itself when it holds no word.
const char* last_arg(const char* text);
char* last_arg(char* text);

// Just past the first line break ("\n", "\r", "\n\r" or "\r\n"), or null when
// there is none or nothing follows it.
const char* next_line(const char* text);
char* next_line(char* text);

// 1 when the first words are equal ignoring the case of A-Z; at most 400
// characters are compared.
int word_equals(const char* a, const char* b);

// The length of the first word of text when it is a leading part of the
// first word of word (ignoring case), else 0.
int is_abbrev(const char* text, const char* word);
// As is_abbrev, but a typed word shorter than min must be the whole word.
int is_abbrev_min(const char* text, const char* word, int min);
// 1 when is_abbrev_min accepts text against any word of the list.
int is_abbrev_any(const char* text, const char* words, int min);
// 1 when word_equals matches text against any word of the list.
int word_in_list(const char* text, const char* words);

// 1 when text starts with an optional sign and a digit; the number is stored
// through out (when not null), saturated at the limits of int.
int parse_int_arg(const char* text, int* out);
