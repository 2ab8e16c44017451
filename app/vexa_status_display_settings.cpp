/*
 * Answers the gauge pane's questions from the configuration, and carries its two requests out
 * through the setting or through the settings effects.
 */
#include "app/vexa_status_display_settings.h"

#include "config/tolvik_config.h"
#include "config/tolvik_config_effects.h"

int vexa_status_display_settings::hpbar_enable() const { return config_.get(tolvik_setting::hpbar_enable); }

int vexa_status_display_settings::enemy_hpbar_enable() const {
  return config_.get(tolvik_setting::enemy_hpbar_enable);
}

int vexa_status_display_settings::exp_display() const { return config_.get(tolvik_setting::exp_display); }

// Writes the setting and leaves any visible change to whatever follows the setting.
void vexa_status_display_settings::enable_hpbar() { config_.set(tolvik_setting::hpbar_enable, 1); }

// Visibility goes through the effects object, not the configuration, so no setting changes here.
void vexa_status_display_settings::show_status_display(int shown) { effects_.show_status_display(shown); }
