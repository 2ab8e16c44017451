/*
 * Stores the gauge pane's server values and requests a repaint only when they change, and rebuilds
 * the layout whenever the set of shown bars changes. set_enemy may ask the host to show the pane,
 * and set_exp repaints only when the host's experience setting is on. reset returns to the
 * constructor's values and hides the pane. Tooltips hit-test the laid-out bars, and the experience
 * row moves up to row 1 when no enemy bar shows.
 */
#include "display/vexa_status_display.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "core/vexa_word_helpers.h"

namespace {

const char kNoEnemy[] = "(no enemy)";

bool inside(int x, int y, int left, int top, int width, int height) {
  // Both ends are inclusive, so a bar's hit area is width + 1 pixels wide.
  return x >= left && x <= left + width && y >= top && y <= top + height;
}

}  // namespace

vexa_status_display::vexa_status_display(vexa_status_display_view& view, vexa_status_display_host& host)
    : vexa_status_display_base(view), host_(host) {
  // The name starts as the placeholder, the same text set_no_enemy stores.
  enemy_name_.append(kNoEnemy);
  relayout();
}

void vexa_status_display::on_resize(int width, int height) {
  vexa_status_display_base::on_resize(width, height);
  relayout();
}

void vexa_status_display::set_font(const vexa_font& font) {
  font_ = &font;
  relayout();
  request_repaint();
}

void vexa_status_display::set_show_flags(int enemy_bar, int exp_bar, int hp_bars) {
  const vexa_gauge_shown shown{hp_bars != 0, enemy_bar != 0, exp_bar != 0};
  if (shown.hp == shown_.hp && shown.enemy == shown_.enemy && shown.exp == shown_.exp) return;
  shown_ = shown;
  relayout();
  request_repaint();
}

void vexa_status_display::relayout() {
  layout_ = layout_gauges(width(), height(), shown_, font_, layout_.text_format);
}

void vexa_status_display::set_vitals(int hp, int hp_max, int mana, int mana_max, int move, int move_max) {
  if (hp == hp_ && hp_max == hp_max_ && mana == mana_ && mana_max == mana_max_ && move == move_ &&
      move_max == move_max_) {
    return;
  }
  hp_ = hp;
  hp_max_ = hp_max;
  mana_ = mana;
  mana_max_ = mana_max;
  move_ = move;
  move_max_ = move_max;
  request_repaint();
}

// The stored name is cut at the buffer's capacity: a longer name that
// starts the same counts as equal, or it would repaint at every update.
bool vexa_status_display::enemy_name_is(const char* name) const {
  // Without overflow, the name must also end exactly where the stored text ends. After overflow,
  // any name that starts with the stored text matches.
  const size_t stored = static_cast<size_t>(enemy_name_.length());
  return std::strncmp(enemy_name_.text(), name, stored) == 0 &&
         (name[stored] == '\0' || enemy_name_.overflowed());
}

void vexa_status_display::set_enemy(const char* name, int percent) {
  // With no enemy, a pane whose enemy bar setting is on just repaints the placeholder. With the
  // setting off, an enemy bar that was shown is hidden and the layout rebuilt.
  if (!name || !*name) {
    set_no_enemy();
    if (host_.enemy_hpbar_enable()) {
      request_repaint();
    } else if (shown_.enemy) {
      shown_.enemy = false;
      relayout();
      request_repaint();
    }
    return;
  }
  // The percent is stored before the name test, so a changed name and a changed percent together
  // issue a single repaint request.
  const bool percent_changed = percent != enemy_percent_;
  enemy_percent_ = percent;
  if (!enemy_name_is(name)) {
    enemy_name_.clear();
    enemy_name_.append(name);
    request_repaint();
  } else if (percent_changed) {
    request_repaint();
  }
  // Any named enemy shows the pane, provided at least one of the three bar settings is on.
  if (host_.enemy_hpbar_enable() || host_.hpbar_enable() || host_.exp_display()) host_.show_status_display(1);
}

void vexa_status_display::set_no_enemy() {
  enemy_percent_ = -1;
  enemy_name_.clear();
  enemy_name_.append(kNoEnemy);
}

void vexa_status_display::set_exp(const char* list) {
  int values[kExpSlots] = {};
  const char* word = list;
  while (word && (*word == ' ' || *word == '\t')) ++word;
  // Only eight slots: further words are ignored rather than stored past them.
  for (int slot = 0; slot < kExpSlots && word && *word; ++slot, word = next_arg(word)) {
    // A word that fails to parse counts as 0.
    if (!parse_int_arg(word, &values[slot])) values[slot] = 0;
  }
  // Sorting from largest to smallest makes the comparison ignore the order the server sends.
  // Example: "5 900 30" becomes 900, 30, 5, 0, 0, 0, 0, 0.
  std::sort(values, values + kExpSlots, std::greater<int>());
  if (std::equal(values, values + kExpSlots, exp_)) return;
  std::copy(values, values + kExpSlots, exp_);
  // exp_ is updated even while experience display is off, so the values are current when it is
  // turned on.
  if (host_.exp_display()) request_repaint();
}

void vexa_status_display::reset() {
  // These are the fresh pane's values: -1 readings with maxima of 1.
  hp_ = mana_ = move_ = -1;
  hp_max_ = mana_max_ = move_max_ = 1;
  set_no_enemy();
  std::fill(exp_, exp_ + kExpSlots, 0);
  request_repaint();
  host_.show_status_display(0);
}

void vexa_status_display::flash() {
  // The host turns the health bars on before the frame starts blinking.
  host_.enable_hpbar();
  start_flash();
}

const wchar_t* vexa_status_display::tooltip_at(int x, int y) const {
  const vexa_gauge_layout& g = layout_;
  const int w = g.bar_width;
  const int h = g.bar_height;
  if (shown_.hp) {
    if (inside(x, y, g.hp_x, g.row1_bar_y, w, h)) return L"Your current health.";
    if (inside(x, y, g.mana_x, g.row1_bar_y, w, h)) return L"Your current mana.";
    if (inside(x, y, g.move_x, g.row1_bar_y, w, h)) return L"Your current movement.";
  }
  if (shown_.enemy && inside(x, y, g.hp_x, g.row2_bar_y, w, h)) return L"Your current enemy's health.";
  if (shown_.exp && inside(x, y, g.exp_x, exp_row_y(), w, h)) {
    return L"Your accumulated experience towards your next level.";
  }
  return nullptr;
}

// With the enemy bar hidden, the experience bar moves up to the first row.
int vexa_status_display::exp_row_y() const { return shown_.enemy ? layout_.row2_bar_y : layout_.row1_bar_y; }

int vexa_status_display::exp_text_y() const { return shown_.enemy ? layout_.row2_text_y : layout_.row1_text_y; }
