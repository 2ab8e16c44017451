// Raw heap memory for the in-house containers, queues and pools. Every such
// request goes through here so that tests can make the heap run dry.
#pragma once

#include <cstddef>

// Like malloc: null on failure; free the memory with std::free.
void* vexa_alloc(size_t bytes);

// Tests install a hook that sees every request; a true answer fails it.
// A null hook restores the plain heap. Safe from any thread.
using vexa_alloc_fail_hook = bool (*)(size_t bytes);
void vexa_alloc_set_fail_hook(vexa_alloc_fail_hook hook);
