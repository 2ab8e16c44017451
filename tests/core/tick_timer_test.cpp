#include <gtest/gtest.h>

#include <vector>

#include "core/vexa_tick_timer.h"

namespace {

using state = vexa_tick_timer::state;

constexpr int kTickMs = 20;

// Records on which tick each timer fired; a callback may also act on its
// own timer (restart or delete it) at a chosen firing.
struct firing_log {
  int tick = 0;
  std::vector<int> ticks;
  int restart_at_firing = -1;
  bool delete_on_fire = false;
};

void record(void* user, vexa_tick_timer* timer) {
  auto* log = static_cast<firing_log*>(user);
  log->ticks.push_back(log->tick);
  if (log->delete_on_fire) timer->delete_timer();
  if (timer->fire_count() == log->restart_at_firing) {
    log->restart_at_firing = -1;
    timer->start(200, 3);
  }
}

int all_timers() { return vexa_tick_timer::count(state::idle) + vexa_tick_timer::count(state::pending) +
                          vexa_tick_timer::count(state::live); }

class TickTimer : public ::testing::Test {
 protected:
  void TearDown() override {
    // Every test deletes its timers; the next advance frees the marked ones.
    vexa_tick_timer::advance_all(kTickMs);
    EXPECT_EQ(all_timers(), 0);
  }
  void run_ticks(firing_log& log, int ticks) {
    for (int i = 0; i < ticks; ++i) {
      ++log.tick;
      vexa_tick_timer::advance_all(kTickMs);
    }
  }
};

TEST_F(TickTimer, FiresOnTheFirstTickThenEveryTenthThreeTimesInAll) {
  firing_log log;
  vexa_tick_timer* timer = vexa_tick_timer::create(record, &log);
  EXPECT_EQ(timer->current_state(), state::idle);
  run_ticks(log, 5);
  EXPECT_TRUE(log.ticks.empty()) << "an idle timer never fires";

  log.tick = 0;
  timer->start(200, 3);
  EXPECT_EQ(timer->current_state(), state::pending);
  run_ticks(log, 60);
  EXPECT_EQ(log.ticks, (std::vector<int>{1, 11, 21}));
  EXPECT_EQ(timer->current_state(), state::idle) << "a finished timer returns to the registry";
  timer->delete_timer();
}

TEST_F(TickTimer, UnlimitedTimerKeepsFiring) {
  firing_log log;
  vexa_tick_timer* timer = vexa_tick_timer::create(record, &log);
  timer->start_unlimited(40);
  run_ticks(log, 7);
  EXPECT_EQ(log.ticks, (std::vector<int>{1, 3, 5, 7}));
  timer->delete_timer();
}

// A flash restarted on the tick after its last firing (still live, and
// stopped) and a timer restarted while pending stay linked once: each fires
// once per due tick and is counted in one list only.
TEST_F(TickTimer, RestartingALiveOrPendingTimerOnlyResetsIt) {
  firing_log flash_log;
  vexa_tick_timer* flash = vexa_tick_timer::create(record, &flash_log);
  flash->start(200, 3);
  run_ticks(flash_log, 21);
  ASSERT_EQ(flash_log.ticks, (std::vector<int>{1, 11, 21}));
  ASSERT_EQ(flash->current_state(), state::live);
  ASSERT_TRUE(flash->stopped());
  flash->start(200, 3);
  EXPECT_EQ(flash->current_state(), state::live);
  EXPECT_EQ(vexa_tick_timer::count(state::live), 1);
  EXPECT_EQ(vexa_tick_timer::count(state::pending), 0);

  firing_log pending_log;
  vexa_tick_timer* pending = vexa_tick_timer::create(record, &pending_log);
  pending->start(100, 2);
  pending->start(200, 3);
  EXPECT_EQ(vexa_tick_timer::count(state::pending), 1);
  EXPECT_EQ(all_timers(), 2);

  pending_log.tick = flash_log.tick;
  for (int i = 0; i < 30; ++i) {
    ++pending_log.tick;
    run_ticks(flash_log, 1);
  }
  EXPECT_EQ(flash_log.ticks, (std::vector<int>{1, 11, 21, 22, 32, 42}));
  EXPECT_EQ(pending_log.ticks, (std::vector<int>{22, 32, 42}));
  EXPECT_EQ(all_timers(), 2);
  flash->delete_timer();
  pending->delete_timer();
}

TEST_F(TickTimer, RestartFromItsOwnCallbackStartsTheCountAfresh) {
  firing_log log;
  log.restart_at_firing = 1;
  vexa_tick_timer* timer = vexa_tick_timer::create(record, &log);
  timer->start(200, 3);
  run_ticks(log, 60);
  // Firing 1 on tick 11 restarts it: due again on the next tick, then three
  // firings in all; the tick's 20 ms added after the callback still count.
  EXPECT_EQ(log.ticks, (std::vector<int>{1, 11, 12, 21, 31}));
  timer->delete_timer();
}

TEST_F(TickTimer, DeletingFromItsOwnCallbackIsSafeAndFreesItOnTheNextAdvance) {
  firing_log log;
  log.delete_on_fire = true;
  vexa_tick_timer* timer = vexa_tick_timer::create(record, &log);
  timer->start_unlimited(20);
  run_ticks(log, 1);
  EXPECT_EQ(log.ticks, (std::vector<int>{1}));
  run_ticks(log, 3);
  EXPECT_EQ(log.ticks, (std::vector<int>{1})) << "a deleted timer never fires again";
  EXPECT_EQ(all_timers(), 0);
}

TEST_F(TickTimer, DeletingBeforeTheFirstAdvanceFreesWithoutFiring) {
  firing_log log;
  vexa_tick_timer* idle = vexa_tick_timer::create(record, &log);
  idle->delete_timer();
  EXPECT_EQ(all_timers(), 0) << "an idle timer is freed at once";

  vexa_tick_timer* pending = vexa_tick_timer::create(record, &log);
  pending->start(200, 1);
  pending->delete_timer();
  EXPECT_EQ(vexa_tick_timer::count(state::pending), 1);
  run_ticks(log, 2);
  EXPECT_TRUE(log.ticks.empty());
  EXPECT_EQ(all_timers(), 0);
}

}  // namespace
