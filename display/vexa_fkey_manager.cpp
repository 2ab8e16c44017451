#include "display/vexa_fkey_manager.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/vexa_log.h"
#include "display/vexa_button_tag.h"

namespace {

constexpr int kLastServerKey = 12;

}  // namespace

vexa_fkey_manager::vexa_fkey_manager(vexa_button_view& view, vexa_button_actions& actions)
    : vexa_button_group(view) {
  for (int i = 0; i < kButtons; ++i) {
    buttons_[i] = std::make_unique<vexa_fkey_button>(actions, i + 1);
    add(*buttons_[i]);
  }
}

void vexa_fkey_manager::on_resize(int, int height) {
  const int side = std::max(1, height - 5);
  // Placed by index from 0: the eighth key must end inside the row.
  for (int i = 0; i < kButtons; ++i) buttons_[i]->place(kGap + i * (side + kGap), kGap, side, side);
}

void vexa_fkey_manager::set_font(const vexa_font* font) {
  for (auto& b : buttons_) b->set_font(font);
}

void vexa_fkey_manager::setup_button(const char* tag, const char* text) {
  const int n = button_tag_number(tag, "bf");
  if (n > kButtons && n <= kLastServerKey) return;
  if (n < 1 || n > kButtons) {
    if (log_level > 1) {
      log_printf("Warning in vexa_fkey_manager::setup_button(), requested button number %d is bogus.  Ignoring.\n", n);
    }
    return;
  }
  const char* start = text ? text : "";
  while (*start == '\n') ++start;
  const std::string description(start, std::strcspn(start, "\r\n"));
  buttons_[n - 1]->set_description(description);
}

void vexa_fkey_manager::set_descriptions_shown(bool shown) {
  for (auto& b : buttons_) b->set_descriptions_shown(shown);
}
