// The network part of one main-loop pass, in order: read every socket, the
// per-tick work, the once-a-second work when the clock's second has changed
// (at most once per pass: a jump of several seconds is reported, not caught
// up), the due deferred events, then write every socket and delete the
// closed ones.
#pragma once

#include <cstdint>

class socket_layer_loop {
 public:
  // The first pass counts from the current second.
  socket_layer_loop();
  void pass();

 private:
  int64_t last_second_;
};
