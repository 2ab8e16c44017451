// What the gauge pane reads of the settings and asks of the main window.
// The main window implements it on the active character's settings.
#pragma once

class vexa_status_display_host {
 public:
  virtual ~vexa_status_display_host() = default;
  // The settings "hpbar_enable", "enemy_hpbar_enable" and "exp_display".
  virtual int hpbar_enable() const = 0;
  virtual int enemy_hpbar_enable() const = 0;
  virtual int exp_display() const = 0;
  // Turns "hpbar_enable" on, with the effects of the setting.
  virtual void enable_hpbar() = 0;
  virtual void show_status_display(int shown) = 0;
};
