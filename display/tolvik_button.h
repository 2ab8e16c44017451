// A label button that can flash: a frame alternating white and black over
// its image for four seconds.
#pragma once

#include "display/vexa_button.h"

class vexa_tick_timer;

class tolvik_button : public vexa_button {
 public:
  static constexpr int kFlashTicks = 20;
  static constexpr int kFlashPeriodMs = 200;

  tolvik_button() = default;
  // The flash timer goes with the button: it must not call a deleted one.
  ~tolvik_button() override;

  // Starts the flash again from its beginning when it is already running.
  void flash();
  // 0 none, 1 white frame, 2 black frame.
  int flash_state() const { return flash_state_; }

 protected:
  const vexa_bitmap& shown_image() override;

 private:
  static void on_flash_tick(void* user, vexa_tick_timer* timer);

  int flash_state_ = 0;
  vexa_tick_timer* flash_timer_ = nullptr;
  vexa_bitmap framed_;
};
