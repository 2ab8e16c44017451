#pragma once

#include <cstddef>

// Overwrites memory with zero bytes in a way the compiler may not remove.
void secure_wipe(void* data, size_t size);
