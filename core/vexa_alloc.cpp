/*
 * Every request passes the test hook first; a true answer fails it without calling malloc.
 */
#include "core/vexa_alloc.h"

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<vexa_alloc_fail_hook> fail_hook{nullptr};

}  // namespace

void* vexa_alloc(size_t bytes) {
  // Acquire pairs with the release store in vexa_alloc_set_fail_hook.
  const vexa_alloc_fail_hook hook = fail_hook.load(std::memory_order_acquire);
  if (hook && hook(bytes)) return nullptr;
  return std::malloc(bytes);
}

void vexa_alloc_set_fail_hook(vexa_alloc_fail_hook hook) { fail_hook.store(hook, std::memory_order_release); }
