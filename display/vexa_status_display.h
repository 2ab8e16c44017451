// The gauge pane: health, mana and movement bars, the enemy's health bar
// with its name, and up to eight experience bars, each with a short text.
// The server's values are only stored here; the pane draws them when its
// window paints. Toolkit-free: the window hands it sizes, the UI font and
// pointer positions, and shows its bitmap.
#pragma once

#include "display/vexa_status_display_base.h"
#include "display/vexa_status_display_host.h"
#include "display/vexa_status_display_layout.h"
#include "core/vexa_string_buffer.h"

class vexa_font;

class vexa_status_display : public vexa_status_display_base {
 public:
  static constexpr int kExpSlots = 8;

  // The view and the host outlive the pane.
  vexa_status_display(vexa_status_display_view& view, vexa_status_display_host& host);

  void on_resize(int width, int height) override;
  void render(vexa_bitmap& bitmap) override;
  // Measures the texts with this font from now on; it outlives its use.
  void set_font(const vexa_font& font);
  // Which bars show (the settings "enemy_hpbar_enable", "exp_display",
  // "hpbar_enable").
  void set_show_flags(int enemy_bar, int exp_bar, int hp_bars);

  // The server's values. Each repaints only when something shown changed.
  void set_vitals(int hp, int hp_max, int mana, int mana_max, int move, int move_max);
  // A null or empty name: no enemy.
  void set_enemy(const char* name, int percent);
  // Up to eight blank-separated integers (thousandths of the way to the next
  // level); missing ones become 0 and further ones are ignored.
  void set_exp(const char* list);
  // Disconnected: the values of a fresh pane, and the pane hidden.
  void reset();
  // The server's "status_bar flash": the health bars turn on and the frame
  // blinks.
  void flash();

  // The tooltip over a point of the client area, or null.
  const wchar_t* tooltip_at(int x, int y) const;

  const vexa_gauge_layout& layout() const { return layout_; }
  const vexa_gauge_shown& shown() const { return shown_; }
  int hp() const { return hp_; }  // -1 until the server sends vitals
  int hp_max() const { return hp_max_; }
  int mana() const { return mana_; }
  int mana_max() const { return mana_max_; }
  int move() const { return move_; }
  int move_max() const { return move_max_; }
  int enemy_percent() const { return enemy_percent_; }
  const char* enemy_name() const { return enemy_name_.text(); }
  int exp(int slot) const { return exp_[slot]; }

 private:
  void relayout();
  void set_no_enemy();
  bool enemy_name_is(const char* name) const;

  // Painting, in vexa_status_display_render.cpp.
  void draw_texts(vexa_bitmap& bitmap) const;
  void draw_vitals(vexa_bitmap& bitmap) const;
  void draw_enemy(vexa_bitmap& bitmap) const;
  void draw_exp(vexa_bitmap& bitmap) const;
  int exp_row_y() const;
  int exp_text_y() const;

  vexa_status_display_host& host_;
  const vexa_font* font_ = nullptr;
  vexa_gauge_shown shown_;
  vexa_gauge_layout layout_;

  int hp_ = -1, hp_max_ = 1;
  int mana_ = -1, mana_max_ = 1;
  int move_ = -1, move_max_ = 1;
  int enemy_percent_ = -1;
  vexa_string_buffer enemy_name_;
  int exp_[kExpSlots] = {};
};
