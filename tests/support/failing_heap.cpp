/*
 * Installs a counting hook in the container allocator that decides which requests fail; the
 * constructor resets the counters and the destructor removes the hook.
 */
#include "tests/support/failing_heap.h"

#include <atomic>

#include "core/vexa_alloc.h"

namespace {

std::atomic<int> seen{0};
std::atomic<int> first_failure{0};
std::atomic<int> failures{0};

bool count_and_maybe_fail(size_t) {
  const int n = ++seen;
  const int from = first_failure;
  const int count = failures;
  // With from 3 and count 2, requests 3 and 4 fail and 5 succeeds; count 0 fails every request
  // from 3 on.
  return from > 0 && n >= from && (count == 0 || n < from + count);
}

}  // namespace

failing_heap::failing_heap(int fail_from, int fail_count) {
  seen = 0;
  first_failure = fail_from;
  failures = fail_count;
  vexa_alloc_set_fail_hook(count_and_maybe_fail);
}

failing_heap::~failing_heap() { vexa_alloc_set_fail_hook(nullptr); }

int failing_heap::requests() const { return seen; }
