// OpenSSL keeps one error queue per thread. Every SSL call of this program
// starts with an empty queue, so that a stale entry left by one socket can
// never fail another, and a logged failure takes the queue's entries along.
#pragma once

#include "core/vexa_string_buffer.h"

void ssl_clear_errors();
// Appends the texts of the queued errors ("; " between them) and empties the
// queue; appends "(no ssl error queued)" when it is empty.
void ssl_drain_errors(vexa_string_buffer_base& out);
