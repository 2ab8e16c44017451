// The input pane's own drawing: black, framed on all four edges, and a frame
// that can flash white and black for a while when the server asks.
#pragma once

#include <functional>

#include "automap/vexa_bitmap.h"

class vexa_tick_timer;

class vexa_input_frame {
 public:
  static constexpr int kFlashTicks = 20;
  static constexpr int kFlashPeriodMs = 200;

  // repaint is called on every flash step.
  explicit vexa_input_frame(std::function<void()> repaint);
  ~vexa_input_frame();
  vexa_input_frame(const vexa_input_frame&) = delete;
  vexa_input_frame& operator=(const vexa_input_frame&) = delete;

  // Starts the flash again from its beginning when it is running.
  void flash();
  // 0 none, 1 white frame, 2 black frame.
  int flash_state() const { return flash_state_; }
  void render(vexa_bitmap& bitmap) const;

 private:
  static void flash_step(void* user, vexa_tick_timer* timer);

  std::function<void()> repaint_;
  vexa_tick_timer* timer_ = nullptr;
  int flash_state_ = 0;
};
