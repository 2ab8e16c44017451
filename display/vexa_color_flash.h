// Background colour flashes: each flash fades from its start colour through
// a list of (colour, duration) steps, one blend per 60 ms tick. Overlapping
// flashes combine by the channel-wise maximum.
#pragma once

#include <deque>
#include <list>

#include "automap/vexa_color.h"

class vexa_color_flash_list {
 public:
  static constexpr int kTickMs = 60;

  // Parses "<startcolor> <endcolor> <duration> [<color> <duration>] ..." and
  // puts the flash first. Returns the ticks it runs (saturated), or 0 when
  // the first duration is bad and nothing was started.
  int parse(const char* text);

  // One tick: the blended colour, or base when no flash contributed.
  vexa_color blend(const vexa_color& base);

  bool empty() const { return flashes_.empty(); }
  int size() const { return static_cast<int>(flashes_.size()); }
  void clear() { flashes_.clear(); }

 private:
  struct step {
    vexa_color target;
    int duration;
    int elapsed;
  };
  struct flash {
    vexa_color start;
    std::deque<step> steps;
  };

  std::list<flash> flashes_;  // newest first
};
