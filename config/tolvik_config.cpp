/*
 * Owns a default settings set and at most one loaded character set, and active_config points at
 * one of them. get_or_load saves the previous character's set before replacing it. A new set
 * copies the previous set when no file holds its name. Until set_effects is called, effects()
 * returns a no_effects object, so setters only store values. apply_active_config and apply_fonts
 * push the active set to the effects, then read the shared fonts back into it.
 */
#include "config/tolvik_config.h"

#include "config/character_config_file.h"
#include "config/character_name.h"
#include "config/tolvik_config_effects.h"
#include "config/vexa_client_system_config.h"
#include "core/vexa_log.h"
#include "core/vexa_string_buffer.h"

namespace {

// The point size given to new records and reported by no_effects.
constexpr int kDefaultFontSize = 9;

// Stands in before the main window exists: settings change, nothing shows.
class no_effects : public tolvik_config_effects {
 public:
  int logged_in() override { return 0; }
  void shared_main_font(vexa_string_buffer_base&, int* point_size) override { *point_size = kDefaultFontSize; }
  void shared_button_font(vexa_string_buffer_base&, int* point_size) override { *point_size = kDefaultFontSize; }
  void set_check(int, int) override {}
  void set_layout_dirty() override {}
  void set_status_dirty() override {}
  void apply_configuration() override {}
  void show_channel_window(int) override {}
  void show_status_display(int) override {}
  void set_status_display_flags(int, int, int) override {}
  void show_status_bar(int) override {}
  void show_sky_display(int) override {}
  void hide_group_display() override {}
  void redock() override {}
  void set_automap_cell_size(int) override {}
  void set_main_scrollbar(int) override {}
  void set_tooltips(int) override {}
  void set_url_detection(int) override {}
  void set_scrollback_lines(int) override {}
  void set_input_pushthrough(int) override {}
  void set_input_keypad_walking(int) override {}
  void apply_background_theme(int, int) override {}
  void apply_button_theme(int) override {}
  void select_palette(int) override {}
  void set_main_font(const char*, int) override {}
  void set_button_font(const char*, int) override {}
  void set_main_font_compact(int) override {}
  void settings_not_saved(const char*, const char*) override {}
  void set_speech(int) override {}
  void set_speech_rate(int) override {}
  int start_audio() override { return 0; }
  void stop_audio() override {}
};

const char* text_or_empty(const char* text) { return text ? text : ""; }

// The shared fonts as they are now, into a set.
void take_shared_fonts(tolvik_config_effects& effects, character_config* config) {
  vexa_string_buffer description;
  int size = kDefaultFontSize;
  effects.shared_main_font(description, &size);
  config->set_main_font(description.text(), size);
  description.clear();
  size = kDefaultFontSize;
  effects.shared_button_font(description, &size);
  config->set_button_font(description.text(), size);
}

}  // namespace

TolvikConfig& TolvikConfig::instance() {
  // A function-local static: it is built on the first call, on the process-wide system settings.
  static TolvikConfig config(vexa_client_system_config::instance());
  return config;
}

TolvikConfig::TolvikConfig(vexa_client_system_config& system_config)
    : system(system_config), default_config(new_record()), active_config(default_config.get()) {}

TolvikConfig::~TolvikConfig() = default;

tolvik_config_effects& TolvikConfig::effects() const {
  // Shared by every instance, and returned whenever no effects are set.
  static no_effects nothing;
  return effects_ ? *effects_ : nothing;
}

void TolvikConfig::set_effects(tolvik_config_effects* effects) {
  effects_ = effects;
  // Only the default set takes the new fonts; a loaded character set keeps its own.
  if (effects_) take_shared_fonts(*effects_, default_config.get());
}

std::unique_ptr<character_config> TolvikConfig::new_record() {
  auto record = std::make_unique<character_config>("", kDefaultFontSize, "", kDefaultFontSize);
  take_shared_fonts(effects(), record.get());
  return record;
}

character_config* TolvikConfig::get_or_load(const char* name) {
  // An empty or null name means the default set, with no file access and no save.
  if (!name || !*name) return default_config.get();
  if (!character_name_is_safe(name)) {
    if (log_level >= 1) {
      log_printf("Error in TolvikConfig::get_or_load(), config name is not a plain file name.  Using defaults.\n");
    }
    // Callers treat null as "use the default set".
    return nullptr;
  }
  // Asking for the same character again returns its set without saving or rereading it.
  if (loaded_config && loaded_config->name_equals(name)) {
    if (log_level >= 2) log_printf("TolvikConfig::get_or_load() - got already loaded config '%s'.\n", name);
    return loaded_config.get();
  }
  // The switch continues whether or not the save succeeds; a failure reaches the effects through
  // settings_not_saved.
  if (loaded_config) save_character_config_file();
  std::unique_ptr<character_config> fresh = new_record();
  if (FIXME::fixme_temporary_extract_function(name, fresh.get())) {
    if (log_level >= 2) log_printf("TolvikConfig::get_or_load() - load of config '%s' success.\n", name);
  } else {
    // For example, going from character A to a new character B gives B a copy of A's settings
    // under B's name. With no character loaded, the copy is of the default set.
    const character_config& base = loaded_config ? *loaded_config : *default_config;
    if (log_level >= 2) {
      log_printf("TolvikConfig::get_or_load() - creating new config '%s' based on '%s'\n", name,
                 text_or_empty(base.get_name()));
    }
    fresh->copyfrom(base);
    fresh->set_name(name);
  }
  // The active set must never point at the record about to be freed.
  if (active_config == loaded_config.get()) active_config = fresh.get();
  loaded_config = std::move(fresh);
  return loaded_config.get();
}

// Falls back to the default set when the name is empty, unsafe, or yields no set. It then applies
// only the fonts; the rest is applied later by apply_active_config.
void TolvikConfig::setup_default_config(const char* name) {
  if (!name || !*name) {
    if (log_level >= 3) log_printf("TolvikConfig::setup_default_config() - no previous config specified, using default.\n");
    active_config = default_config.get();
  } else {
    if (log_level >= 3) log_printf("TolvikConfig::setup_default_config() - trying to use previous config '%s'.\n", name);
    active_config = get_or_load(name);
    if (!active_config) {
      if (log_level >= 3) {
        log_printf("TolvikConfig::setup_default_config() - unable to load or find previous config, using default.\n");
      }
      active_config = default_config.get();
    }
  }
  apply_fonts();
}

// Sends the active set's two fonts and its compact spacing to the effects.
void TolvikConfig::apply_fonts() {
  tolvik_config_effects& fx = effects();
  fx.set_main_font(active_config->get_font(), active_config->get_font_size());
  fx.set_button_font(active_config->get_button_font(), active_config->get_button_font_lsize());
  fx.set_main_font_compact(active_config->get(tolvik_setting::compact_mode));
}

void TolvikConfig::apply_active_config(bool with_fonts) {
  tolvik_config_effects& fx = effects();
  fx.apply_background_theme(get(tolvik_setting::current_background_theme), get(tolvik_setting::theme_bg_setting));
  fx.apply_button_theme(get(tolvik_setting::current_theme));
  fx.select_palette(tolvik_palette_for(get(tolvik_setting::font_colors_setting)));
  fx.set_input_keypad_walking(get(tolvik_setting::keypad_walking));
  // Command push-through is passed as 0 while not logged in, whatever the setting holds.
  fx.set_input_pushthrough(fx.logged_in() ? get(tolvik_setting::cmd_pushthrough) : 0);
  fx.set_url_detection(get(tolvik_setting::url_hotlinking));
  fx.set_tooltips(get(tolvik_setting::button_tooltips));
  fx.set_speech_rate(get(tolvik_setting::speech_rate));
  fx.set_speech(get(tolvik_setting::speech_enable));
  fx.set_status_dirty();
  fx.apply_configuration();
  if (!with_fonts) {
    // The compact spacing is a setting, not a font: a reset takes it too.
    fx.set_main_font_compact(get(tolvik_setting::compact_mode));
    return;
  }
  apply_fonts();
  // The shared fonts are read back into the active set. A description the toolkit could not parse
  // changes only the size, and the set then records the font actually in use.
  take_shared_fonts(fx, active_config);
}

void TolvikConfig::switch_to_character(const char* name) {
  character_config* chosen = get_or_load(name);
  // A null result from get_or_load for an unsafe name makes the default set active.
  active_config = chosen ? chosen : default_config.get();
  apply_active_config(true);
}

// Returns 1 when no character is loaded, or when the loaded set has an empty name, without
// touching any file.
int TolvikConfig::save_character_config_file() {
  const char* name = loaded_config ? loaded_config->get_name() : nullptr;
  if (!name || !*name) {
    if (log_level >= 3) log_printf("TolvikConfig::save_character_config_file() - no config loaded, doing nothing.\n");
    return 1;
  }
  if (log_level >= 3) log_printf("TolvikConfig::save_character_config_file() - config name '%s'\n", name);
  vexa_string_buffer failure;
  if (loaded_config->save_config_xml(&failure)) return 1;
  if (log_level >= 1) {
    log_printf("Error in TolvikConfig::save_character_config_file(), settings of '%s' not saved: %s.\n", name,
               failure.text());
  }
  // The effects get the failure text that save_config_xml built, for example the folder or path
  // that could not be written.
  effects().settings_not_saved(name, failure.text());
  return 0;
}

int TolvikConfig::get_system_audio() const { return system.get_system_audio(); }

// An unchanged value returns at once. If on=1 and start_audio fails, the stored value goes back to
// 0, and the menu check below shows that final state, unchecked.
void TolvikConfig::SetSystemAudio(int on) {
  if (on == system.get_system_audio()) return;
  tolvik_config_effects& fx = effects();
  system.set_system_audio(on);
  fx.set_status_dirty();
  if (!on) {
    fx.stop_audio();
  } else if (!fx.start_audio()) {
    if (log_level >= 1) log_printf("TolvikConfig::SetSystemAudio() - unable to start audio.  Disabling.\n");
    system.set_system_audio(0);
  }
  fx.set_check(kMenuEnableSounds, system.get_system_audio());
}

// Changes only the stored font of the active set; nothing is sent to the effects here.
void TolvikConfig::set_main_font(const char* description, int point_size) {
  active_config->set_main_font(description, point_size);
}

void TolvikConfig::set_button_font(const char* description, int point_size) {
  active_config->set_button_font(description, point_size);
}
