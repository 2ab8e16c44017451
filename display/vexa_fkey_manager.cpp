/*
 * Owns the function-key buttons, numbered from 1, lays them out in one row, passes fonts and the
 * show-descriptions switch to each, and routes server button definitions tagged "bf" to the
 * matching key's description.
 */
#include "display/vexa_fkey_manager.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "automap/vexa_bitmap.h"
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

void vexa_fkey_manager::on_resize(int width, int height) {
  const int side = std::max(1, height - 5);
  // Each key gets (width - kGap) / kButtons - kGap, but is never narrower than the height less 5.
  const int key = std::max(side, (width - kGap) / kButtons - kGap);
  // Placed by index from 0: the eighth key must end inside the row.
  for (int i = 0; i < kButtons; ++i) buttons_[i]->place(kGap + i * (key + kGap), kGap, key, side);
}

void vexa_fkey_manager::set_font(const vexa_font* font) { set_fonts(font, font); }

void vexa_fkey_manager::set_fonts(const vexa_font* key_font, const vexa_font* text_font) {
  text_font_ = text_font;
  for (auto& b : buttons_) b->set_fonts(key_font, text_font);
}

int vexa_fkey_manager::preferred_width(int height) const {
  const int side = std::max(1, height - 5);
  int text = 0;
  int text_h = 0;
  // The preferred key width fits kComfortableChars 'M' characters plus 6 pixels; with no text font
  // set, the key is square.
  if (text_font_) vexa_bitmap::GetTextExtent(*text_font_, std::string(kComfortableChars, 'M').c_str(), text, text_h);
  const int key = std::max(side, text + 6);
  return kGap + kButtons * (key + kGap);
}

void vexa_fkey_manager::setup_button(const char* tag, const char* text) {
  const int n = button_tag_number(tag, "bf");
  // Numbers above kButtons up to 12 have no button and are dropped silently; other out-of-range
  // numbers are logged.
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

void vexa_fkey_manager::clear_descriptions() {
  for (auto& b : buttons_) b->set_description("");
}

int vexa_fkey_manager::described_keys() const {
  return static_cast<int>(std::count_if(std::begin(buttons_), std::end(buttons_),
                                        [](const auto& b) { return b->has_description() != 0; }));
}
