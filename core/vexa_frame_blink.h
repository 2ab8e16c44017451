// A frame that blinks to catch the eye: white and black in turn, 20 steps
// 200 ms apart on the main loop's tick timers, plain after the last. A blink
// during a blink restarts the same timer, so two never fight over the frame.
#pragma once

class vexa_tick_timer;

class vexa_frame_blink {
 public:
  static constexpr int kTicks = 20;
  static constexpr int kTickMs = 200;
  enum phase { none = 0, white = 1, black = 2 };
  // Told at every step; user outlives the blink.
  using changed_fn = void (*)(void* user);

  vexa_frame_blink(changed_fn changed, void* user) : changed_(changed), user_(user) {}
  ~vexa_frame_blink();
  vexa_frame_blink(const vexa_frame_blink&) = delete;
  vexa_frame_blink& operator=(const vexa_frame_blink&) = delete;

  void start();
  phase current() const { return phase_; }

 private:
  static void step(void* self, vexa_tick_timer* timer);

  changed_fn changed_;
  void* user_;
  phase phase_ = none;
  vexa_tick_timer* timer_ = nullptr;
};
