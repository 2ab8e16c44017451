// Wall-clock times as text.
#pragma once

#include <cstdint>

class vexa_string_buffer_base;

// Appends the standard ctime text of t (local time) without its line end,
// or "ctime_s() failed" when t cannot be converted.
void format_ctime(int64_t t, vexa_string_buffer_base& buffer);
