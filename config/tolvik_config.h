// The configuration manager: the default set, the set of the character that
// is logged in, which of them is active, and the getters and setters through
// which the rest of the client reads a preference or changes it with its effect.
#pragma once

#include <memory>

#include "config/character_config.h"
#include "config/tolvik_setting.h"

class tolvik_config_effects;
class vexa_client_system_config;

class TolvikConfig {
 public:
  // The one instance of the process, on the process-wide system settings.
  static TolvikConfig& instance();

  explicit TolvikConfig(vexa_client_system_config& system);
  ~TolvikConfig();
  TolvikConfig(const TolvikConfig&) = delete;
  TolvikConfig& operator=(const TolvikConfig&) = delete;

  // Where the visible effects go; with none, settings change silently. The
  // default set takes the shared fonts from it.
  void set_effects(tolvik_config_effects* effects);

  // The set of this character, loaded or made on first use (the previous
  // character's set is saved first); the default set for no name; null for
  // a name that cannot be a file name.
  character_config* get_or_load(const char* name);
  // At boot: the set of the character played last becomes active.
  void setup_default_config(const char* name);
  // At login: the character's set becomes active and is applied.
  void switch_to_character(const char* name);
  // 0 when the character's file could not be written: the effects are told
  // why. 1 when it was, or when there is no character to save.
  int save_character_config_file();
  // "Use Default Preferences": every setting of the active set to its
  // default, shown as a start with a fresh character file shows it (the
  // fonts stay).
  void reset_to_defaults();
  // Everything the active set shows, through the effects: the themes, the
  // palette, the input line, URL detection, tooltips, speech, the window's
  // marks and panes, and with_fonts the fonts. At start once the window stands,
  // at every switch of character and after a reset: one path for all three.
  void apply_active_config(bool with_fonts);
  void SetSystemAudio(int on);
  int get_system_audio() const;

  int get(tolvik_setting setting) const { return active_config->get(setting); }
  // Stores the value in the active set and does what the setting shows.
  void set(tolvik_setting setting, int value);

  const char* get_font() const { return active_config->get_font(); }
  int get_font_size() const { return active_config->get_font_size(); }
  const char* get_button_font() const { return active_config->get_button_font(); }
  int get_button_font_lsize() const { return active_config->get_button_font_lsize(); }
  void set_main_font(const char* description, int point_size);
  void set_button_font(const char* description, int point_size);

  popup_geometry lookup_popup(const char* name) const { return active_config->find_popup(name); }
  void store_popup(const popup_geometry& record) { active_config->store_popup(record); }

  const character_config& active() const { return *active_config; }

 private:
  std::unique_ptr<character_config> new_record();
  void apply_fonts();
  void apply_effects(tolvik_setting setting, int value);
  void apply_status_display();
  tolvik_config_effects& effects() const;

  vexa_client_system_config& system;
  tolvik_config_effects* effects_ = nullptr;
  std::unique_ptr<character_config> default_config;
  std::unique_ptr<character_config> loaded_config;
  character_config* active_config = nullptr;
};
