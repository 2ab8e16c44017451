/*
 * Holds one character's fonts, settings and popup geometry. Strings are owned C strings, set
 * through replace_string and released in the destructor. The settings array has one slot per
 * tolvik_setting, filled from each setting's default and corrected by its sanitizer. The popup
 * list is kept most recently stored first and trimmed to kMaxPopupRecords after every store or
 * copy.
 */
#include "config/character_config.h"

#include <cstring>
#include <iterator>

#include "core/vexa_log.h"
#include "core/vexa_text_copy.h"

namespace {

// Turns null into "", so dup_string, strcmp and the log lines never receive null.
const char* text_or_empty(const char* text) { return text ? text : ""; }

}  // namespace

character_config::character_config(const char* font_description, int font_point_size,
                                   const char* button_font_description, int button_font_point_size)
    : font(dup_string(text_or_empty(font_description))),
      font_size(font_point_size),
      button_font(dup_string(text_or_empty(button_font_description))),
      button_font_lsize(button_font_point_size) {
  load_defaults();
}

character_config::~character_config() {
  free_string(&name);
  free_string(&font);
  free_string(&button_font);
}

void character_config::load_defaults() {
  // The constructor leaves name null, so this log line only appears on later calls.
  if (name && log_level >= 3) log_printf("character_config::load_defaults %s\n", name);
  for (int i = 0; i < kTolvikSettingCount; ++i) {
    settings[i] = tolvik_setting_info_of(static_cast<tolvik_setting>(i)).default_value;
  }
}

void character_config::copyfrom(const character_config& source) {
  if (log_level >= 3) {
    log_printf("character_config copyfrom %s = %s\n", text_or_empty(name), text_or_empty(source.name));
  }
  // The check comes after the log line. Copying from itself would duplicate its own popup records.
  if (&source == this) return;
  replace_string(&font, source.font);
  font_size = source.font_size;
  replace_string(&button_font, source.button_font);
  button_font_lsize = source.button_font_lsize;
  memcpy(settings, source.settings, sizeof settings);
  auto at = popup_list.before_begin();
  // Source records go in order at the front, ahead of the existing ones. For example, source [a,
  // b] and own [c] give [a, b, c]. Repeated names are not merged here.
  for (const popup_geometry& record : source.popup_list) at = popup_list.insert_after(at, record);
  drop_popups_beyond_limit();
}

void character_config::set_name(const char* text) { replace_string(&name, text); }

int character_config::name_equals(const char* text) const {
  // Null and "" count as equal.
  return strcmp(text_or_empty(name), text_or_empty(text)) == 0;
}

void character_config::sanity_check_system_config() {
  if (log_level >= 3) log_printf("character_config::sanity_check_system_config %s\n", text_or_empty(name));
  // A size outside 2..150 becomes 10. For example, 1 or 151 become 10, while 2 and 150 stay.
  if (font_size < 2 || font_size > 150) font_size = 10;
  for (int i = 0; i < kTolvikSettingCount; ++i) {
    // Every setting goes through its own sanitizer.
    settings[i] = tolvik_setting_sanitize(static_cast<tolvik_setting>(i), settings[i]);
  }
}

void character_config::set_main_font(const char* description, int point_size) {
  replace_string(&font, text_or_empty(description));
  font_size = point_size;
}

void character_config::set_button_font(const char* description, int point_size) {
  replace_string(&button_font, text_or_empty(description));
  button_font_lsize = point_size;
}

popup_geometry character_config::find_popup(const char* popup_name) const {
  popup_name = text_or_empty(popup_name);
  for (const popup_geometry& record : popup_list) {
    if (strcmp(record.name, popup_name) == 0) return record;
  }
  popup_geometry fresh;
  // An unknown name gives the default geometry (x and y 48, all sizes 0) with the name copied in,
  // within the buffer's size.
  safe_strcpy(fresh.name, popup_name, sizeof fresh.name);
  return fresh;
}

void character_config::store_popup(const popup_geometry& record) {
  // remove_if may erase the very element that record refers to.
  const popup_geometry stored = record;  // record may be one of the list's own
  // Every record with that name goes, so afterwards the list's first record is the only one with
  // it.
  popup_list.remove_if([&stored](const popup_geometry& kept) { return strcmp(kept.name, stored.name) == 0; });
  popup_list.push_front(stored);
  drop_popups_beyond_limit();
}

void character_config::drop_popups_beyond_limit() {
  auto last_kept = popup_list.begin();
  if (last_kept == popup_list.end()) return;
  // Moves last_kept to the 64th node or to the last one. For example, 70 records lose their final
  // six, and 3 records lose none.
  for (int kept = 1; kept < kMaxPopupRecords && std::next(last_kept) != popup_list.end(); ++kept) ++last_kept;
  popup_list.erase_after(last_kept, popup_list.end());
}
