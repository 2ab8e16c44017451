// One character's display preferences: fonts, the integer settings and the
// remembered popup window geometry, with loading from and saving to its XML
// file.
#pragma once

#include <forward_list>

#include "config/tolvik_setting.h"

class vexa_string_buffer_base;

class vexa_xml_reader;

struct popup_geometry {
  static constexpr int kNameSize = 100;
  char name[kNameSize] = {};
  int x = 48;
  int y = 48;
  int columns = 0;  // not kept in the file
  int rows = 0;     // not kept in the file
  int width = 0;    // pixels
  int height = 0;   // pixels
};

class character_config {
 public:
  // Saved popup records kept, the most recently stored first: popups of a
  // server that names new ones at every login must not grow the file.
  static constexpr int kMaxPopupRecords = 64;

  // A new set: default settings, these fonts, no name, no popup records.
  character_config(const char* font_description, int font_point_size, const char* button_font_description,
                   int button_font_point_size);
  ~character_config();
  character_config(const character_config&) = delete;
  character_config& operator=(const character_config&) = delete;

  // Resets every integer setting; the name, the fonts and the popups stay.
  void load_defaults();
  // Takes the fonts and settings of source and puts copies of its popup
  // records, in their order, in front of its own; the name is not copied.
  void copyfrom(const character_config& source);

  void set_name(const char* text);  // null clears it
  const char* get_name() const { return name; }
  // 1 when both names are equal byte for byte, none counting as "".
  int name_equals(const char* text) const;

  // Reads the children of the current element (the caller has read the
  // "single_config" tag), then corrects out-of-range values.
  void load_config_xml(vexa_xml_reader& reader);
  // Writes "char_configs/<name>.cfg" under the data directory; 1 on success.
  // 1 when the file now holds the set; else failure, when given, says why.
  int save_config_xml(vexa_string_buffer_base* failure = nullptr) const;
  void sanity_check_system_config();

  const char* get_font() const { return font; }
  int get_font_size() const { return font_size; }
  const char* get_button_font() const { return button_font; }
  int get_button_font_lsize() const { return button_font_lsize; }
  void set_main_font(const char* description, int point_size);
  void set_button_font(const char* description, int point_size);

  int get(tolvik_setting setting) const { return settings[static_cast<int>(setting)]; }
  void set(tolvik_setting setting, int value) { settings[static_cast<int>(setting)] = value; }

  const std::forward_list<popup_geometry>& popups() const { return popup_list; }
  // A copy of the record with this name, or a new one carrying the name.
  popup_geometry find_popup(const char* popup_name) const;
  // Puts a copy in front, in place of the record with the same name; the
  // least recently stored beyond kMaxPopupRecords go.
  void store_popup(const popup_geometry& record);

 private:
  void load_popup_list(vexa_xml_reader& reader);
  void drop_popups_beyond_limit();
  int apply_legacy_key(const char* key, vexa_xml_reader& reader);

  char* name = nullptr;
  char* font = nullptr;
  int font_size;
  char* button_font = nullptr;
  int button_font_lsize;
  int settings[kTolvikSettingCount];
  std::forward_list<popup_geometry> popup_list;  // most recently stored first
};
