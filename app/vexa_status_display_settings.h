// The gauge pane's host on the configuration manager: it reads the three
// settings that drive the pane, turns the health bars on through the
// setting (so the menu check mark and the pane's flags follow), and shows or
// hides the pane through the main window's settings effects.
#pragma once

#include "display/vexa_status_display_host.h"

class TolvikConfig;
class tolvik_config_effects;

class vexa_status_display_settings : public vexa_status_display_host {
 public:
  // Both outlive this object.
  vexa_status_display_settings(TolvikConfig& config, tolvik_config_effects& effects)
      : config_(config), effects_(effects) {}

  int hpbar_enable() const override;
  int enemy_hpbar_enable() const override;
  int exp_display() const override;
  void enable_hpbar() override;
  void show_status_display(int shown) override;

 private:
  TolvikConfig& config_;
  tolvik_config_effects& effects_;
};
