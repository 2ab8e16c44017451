#include "display/vexa_color_flash.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/vexa_log.h"
#include "core/vexa_word_helpers.h"
#include "display/vexa_hex_color.h"

namespace {

// Game text chooses the durations: a negative one counts as 0 and the run
// length saturates rather than wrapping into a timer without end. A step of
// 0 blends as 1, so it runs as long as one of 1: else the timer would stop
// before the flash ends and leave its colour behind.
int add_run(int run, int duration) {
  const int64_t sum = int64_t{run} + std::max(duration, 1) + 1;
  return static_cast<int>(std::min<int64_t>(sum, INT_MAX));
}

const char* skip_word(const char* text) { return text ? next_arg(text) : nullptr; }

int blend_channel(int start, int target, int d, int e) {
  return static_cast<int>((int64_t{d - e} * start + int64_t{e} * target) / d);
}

}  // namespace

int vexa_color_flash_list::parse(const char* text) {
  const char* end_word = skip_word(text);
  const char* duration_word = skip_word(end_word);
  int duration = 0;
  if (!duration_word || !parse_int_arg(duration_word, &duration)) {
    if (log_level > 1) log_printf("Warning in vexa_textctrl::parse_colorflash() - bad duration.\n");
    return 0;
  }
  flash f{GetColorFromHexString(text), {}};
  f.steps.push_back(step{GetColorFromHexString(end_word), std::max(duration, 0), 0});
  int run = add_run(0, f.steps.back().duration);
  for (const char* color_word = skip_word(duration_word); color_word; color_word = skip_word(duration_word)) {
    duration_word = skip_word(color_word);
    if (!duration_word || !parse_int_arg(duration_word, &duration)) {
      if (log_level > 1) log_printf("Warning in vexa_textctrl::parse_colorflash() - bad subsequent duration.\n");
      break;
    }
    f.steps.push_back(step{GetColorFromHexString(color_word), std::max(duration, 0), 0});
    run = add_run(run, f.steps.back().duration);
  }
  flashes_.push_front(std::move(f));
  return run;
}

vexa_color vexa_color_flash_list::blend(const vexa_color& base) {
  bool contributed = false;
  vexa_color result{0, 0, 0};
  for (auto it = flashes_.begin(); it != flashes_.end(); ++it) {
    if (it->steps.empty()) {
      flashes_.erase(it);
      break;
    }
    step& s = it->steps.front();
    const int d = s.duration == 0 ? 1 : s.duration;
    const int e = s.elapsed;
    result.red = std::max(result.red, blend_channel(it->start.red, s.target.red, d, e));
    result.green = std::max(result.green, blend_channel(it->start.green, s.target.green, d, e));
    result.blue = std::max(result.blue, blend_channel(it->start.blue, s.target.blue, d, e));
    contributed = true;
    if (e < d) {
      ++s.elapsed;
    } else {
      it->start = s.target;
      it->steps.pop_front();
    }
  }
  return contributed ? result : base;
}
