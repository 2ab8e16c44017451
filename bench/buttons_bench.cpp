// Repaint of each button pane at the size the main window gives it: the
// target is at most 0.2 ms a repaint. "Repaint" is the steady case (images
// ready, one button hovered); "Rebuild" is the first repaint after a theme
// or font change, when every image is drawn again.
#include <benchmark/benchmark.h>

#include "automap/vexa_bitmap.h"
#include "bench/support/scrollback_bench.h"
#include "display/vexa_button_actions.h"
#include "display/vexa_direction_buttons.h"
#include "display/vexa_fkey_manager.h"
#include "display/vexa_hint_buttons.h"

namespace {

// Repaint requests are dropped, so hovering or setting up a button only marks state and never
// paints outside the timed render calls.
class quiet_view : public vexa_button_view {
 public:
  void request_repaint() override {}
};

// It ignores commands and popups and always reports being logged in, so the button groups run with
// no client behind them.
class quiet_actions : public vexa_button_actions {
 public:
  void process_command(const char*, bool, button_command_source) override {}
  bool logged_in() const override { return true; }
  void return_focus() override {}
  void popup_opened(const char*, const char*) override {}
};

// Both objects live at namespace scope and are shared by all three benchmarks, which only pass
// them to the constructors.
quiet_view view;
quiet_actions actions;

// Value-initialising the event zeroes every field not set here, so only the kind and the position
// carry meaning.
vexa_mouse_event motion_at(int x, int y) {
  vexa_mouse_event e{};
  e.kind = vexa_mouse_event::motion;
  e.x = x;
  e.y = y;
  return e;
}

// The motion to 40,40 leaves one button hovered, the steady case that the repaint is measured in.
void direction_pad(vexa_direction_buttons& pad) {
  pad.set_font(&monospace_font());
  pad.enable_all();
  pad.set_exits(0x105);
  pad.mouse(motion_at(40, 40));
}

void fkey_row(vexa_fkey_manager& keys) {
  keys.set_font(&monospace_font());
  // The size given here matches the 358 x 46 bitmap that BM_FkeyButtons renders into.
  keys.on_resize(358, 46);
  for (const char* tag : {"bf1", "bf2", "bf3", "bf4", "bf5", "bf6", "bf7", "bf8"}) {
    keys.setup_button(tag, "Cast a healing spell on the group");
  }
  keys.mouse(motion_at(60, 20));
}

void hint_column(vexa_hint_buttons& hints) {
  hints.set_font(&monospace_font());
  for (const char* tag : {"b1", "b2", "b3", "b5", "b6", "b7", "b8", "b9", "b10", "b12"}) {
    hints.setup_button(tag, "Kill goblin\nkill goblin");
  }
  hints.mouse(motion_at(20, 20));
}

// The render before the loop builds the button images, so a plain pass measures a repaint with
// images ready. With rebuild, theme_changed before every render makes each pass redraw all images,
// the first-repaint cost.
template <typename Group>
void run(benchmark::State& state, Group& group, int w, int h, bool rebuild) {
  vexa_bitmap bitmap(w, h);
  group.render(bitmap);
  for (auto _ : state) {
    if (rebuild) group.theme_changed();
    group.render(bitmap);
    benchmark::DoNotOptimize(bitmap.row(0));
  }
}

void BM_DirectionButtons(benchmark::State& state) {
  vexa_direction_buttons pad(view, actions);
  direction_pad(pad);
  // state.range(0) is 0 or 1 from the Arg list and converts to the bool rebuild flag.
  run(state, pad, 97, 130, state.range(0));
}
BENCHMARK(BM_DirectionButtons)->ArgName("rebuild")->Arg(0)->Arg(1);

void BM_FkeyButtons(benchmark::State& state) {
  vexa_fkey_manager keys(view, actions);
  fkey_row(keys);
  run(state, keys, 358, 46, state.range(0));
}
BENCHMARK(BM_FkeyButtons)->ArgName("rebuild")->Arg(0)->Arg(1);

void BM_HintButtons(benchmark::State& state) {
  vexa_hint_buttons hints(view, actions);
  hint_column(hints);
  run(state, hints, 97, 500, state.range(0));
}
BENCHMARK(BM_HintButtons)->ArgName("rebuild")->Arg(0)->Arg(1);

}  // namespace
