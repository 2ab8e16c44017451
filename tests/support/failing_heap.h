// Makes the in-house containers' heap run dry for the life of the object:
// fail_count requests (0: all) from the fail_from-th on, counting from 1,
// fail; fail_from 0 fails none and only counts. Requests from any thread
// count.
#pragma once

class failing_heap {
 public:
  explicit failing_heap(int fail_from = 1, int fail_count = 0);
  ~failing_heap();
  failing_heap(const failing_heap&) = delete;
  failing_heap& operator=(const failing_heap&) = delete;

  // Requests seen so far, failed or not.
  int requests() const;
};
