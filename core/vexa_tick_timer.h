// Interval callbacks for flashes and animations, advanced by the main loop's
// tick rather than by timers of their own. A timer is idle (in the registry),
// pending (started, joining the live list on the next advance) or live.
// User-interface thread only, like the tick that advances them.
#pragma once

class vexa_tick_timer {
 public:
  using callback = void (*)(void* user, vexa_tick_timer* timer);
  enum class state { idle, pending, live };

  static constexpr int kDefaultPeriodMs = 200;

  // A new idle timer with the default period; it runs once started.
  static vexa_tick_timer* create(callback fn, void* user);

  // Fires max_firings times (0 or less: without end), every period_ms. The
  // first advance after the start fires it. Restarting a pending or live
  // timer only resets its fields: it stays where it is linked.
  void start(int period_ms, int max_firings);
  void start_unlimited(int period_ms) { start(period_ms, 0); }

  // An idle timer is freed at once; any other is freed by the next advance,
  // so a callback may delete its own timer. The pointer is dead either way.
  void delete_timer();

  // The main loop's tick: every timer moves on by ms milliseconds.
  static void advance_all(int ms);

  state current_state() const { return state_; }
  int fire_count() const { return fire_count_; }
  bool stopped() const { return stopped_; }
  void* user() const { return user_; }

  static int count(state s);

  vexa_tick_timer(const vexa_tick_timer&) = delete;
  vexa_tick_timer& operator=(const vexa_tick_timer&) = delete;

 private:
  struct list {
    vexa_tick_timer* head = nullptr;
    vexa_tick_timer* tail = nullptr;
    int count = 0;
    void push_front(vexa_tick_timer* t);
    void push_back(vexa_tick_timer* t);
    void unlink(vexa_tick_timer* t);
  };

  vexa_tick_timer(callback fn, void* user) : callback_(fn), user_(user) {}
  ~vexa_tick_timer() = default;

  static list& list_of(state s);
  void move_to(state s, bool at_front);
  void fire_if_due(int ms);

  int period_ms_ = kDefaultPeriodMs;
  int accumulator_ms_ = 0;
  int fire_count_ = -1;
  int max_firings_ = 0;
  bool stopped_ = false;
  bool deleted_ = false;
  state state_ = state::idle;
  callback callback_;
  void* user_;
  vexa_tick_timer* prev_ = nullptr;
  vexa_tick_timer* next_ = nullptr;
};
