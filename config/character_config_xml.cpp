// Reading and writing one character_config as a "single_config" element.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "config/character_config.h"
#include "config/character_name.h"
#include "core/vexa_atomic_file.h"
#include "config/vexa_config_directory.h"
#include "config/vexa_xml_reader.h"
#include "config/vexa_xml_writer.h"
#include "core/vexa_log.h"
#include "core/vexa_string_buffer.h"
#include "core/vexa_text_copy.h"
#include "core/vexa_word_helpers.h"

namespace {

// Sizes of the stack buffers that tag names and text values are read into; each read_tag and
// read_data call is given the buffer's sizeof as its bound.
constexpr int kTagSize = 1000;
constexpr int kTextSize = 10000;

// Turns a null name into an empty string, so it can be printed with %s and appended to a
// std::string.
const char* text_or_empty(const char* text) { return text ? text : ""; }

// Adds one clause to failure that names the path and the strerror text of error, for example
// "'<path>' cannot be written (<strerror text>)". An error of 0 is reported as EIO, so the message
// still gives a reason. With a null failure nothing is written.
void describe_write_failure(const std::string& path, int error, vexa_string_buffer_base* failure) {
  if (!failure) return;
  failure->append("'").append(path.c_str()).append("' cannot be written (").append(strerror(error ? error : EIO))
      .append(")");
}

// Reads the children of one single_popup_window until read_tag reports no more. Unknown tags go
// through skip_data, so their contents are never taken as the next tag. A field whose tag is
// absent keeps the value the record already had.
void read_popup_record(vexa_xml_reader& reader, popup_geometry* record) {
  char tag[kTagSize];
  while (reader.read_tag(tag, sizeof tag)) {
    if (word_equals(tag, "name")) {
      char name[popup_geometry::kNameSize];
      // The name is read into a local buffer first and copied only on success, so a failed read
      // leaves record->name unchanged.
      if (reader.read_data(name, sizeof name)) safe_strcpy(record->name, name, sizeof record->name);
    } else if (word_equals(tag, "x")) {
      reader.read_data(&record->x);
    } else if (word_equals(tag, "y")) {
      reader.read_data(&record->y);
    } else if (word_equals(tag, "width")) {
      reader.read_data(&record->width);
    } else if (word_equals(tag, "height")) {
      reader.read_data(&record->height);
    } else {
      reader.skip_data();
    }
  }
}

}  // namespace

// The file holds the most recently stored first; the list keeps that order.
void character_config::load_popup_list(vexa_xml_reader& reader) {
  char tag[kTagSize];
  // at always points at the node inserted last, so records A, B, C in the file end up as A, B, C.
  // Records already in the list stay behind the loaded ones, because the first insert goes after
  // before_begin.
  auto at = popup_list.before_begin();
  while (reader.read_tag(tag, sizeof tag)) {
    if (!word_equals(tag, "single_popup_window")) {
      reader.skip_data();
      continue;
    }
    popup_geometry record;
    read_popup_record(reader, &record);
    at = popup_list.insert_after(at, record);
  }
  // The trim runs once, after every record of the element is in the list.
  drop_popups_beyond_limit();
}

// Keys of older files. 1 when the key was one of them.
int character_config::apply_legacy_key(const char* key, vexa_xml_reader& reader) {
  // The position in this array plus one is the font_colors_setting value: bright 1, zmud 2, gmud
  // 3.
  static const char* const kColorKeys[] = {"bright_color_display", "zmud_color_display", "gmud_color_display"};
  int value = 0;
  if (word_equals(key, "button_font_size")) {
    // The old size counted two points less.
    if (reader.read_data(&value)) button_font_lsize = value > INT_MAX - 2 ? INT_MAX : value + 2;
    return 1;
  }
  if (word_equals(key, "use_new_layout")) {
    // Any nonzero value becomes 1, so 5 and 1 both store 1.
    if (reader.read_data(&value)) set(tolvik_setting::current_layout, value ? 1 : 0);
    return 1;
  }
  for (int i = 0; i < 3; ++i) {
    if (word_equals(key, kColorKeys[i])) {
      // A zero value leaves the setting as it is. The key is still reported as handled, so the
      // caller does not skip its data a second time.
      if (reader.read_data(&value) && value) set(tolvik_setting::font_colors_setting, i + 1);
      return 1;
    }
  }
  return 0;
}

// Reads the children of a single_config element. "font" is applied with the font_size held at that
// moment. The saver writes font before font_size, so the later font_size leaf then overwrites the
// field directly.
void character_config::load_config_xml(vexa_xml_reader& reader) {
  char tag[kTagSize];
  char text[kTextSize];
  while (reader.read_tag(tag, sizeof tag)) {
    if (word_equals(tag, "name")) {
      if (reader.read_data(text, sizeof text)) set_name(text);
    } else if (word_equals(tag, "font")) {
      if (reader.read_data(text, sizeof text)) set_main_font(text, font_size);
    } else if (word_equals(tag, "button_font")) {
      if (reader.read_data(text, sizeof text)) set_button_font(text, button_font_lsize);
    } else if (word_equals(tag, "font_size")) {
      reader.read_data(&font_size);
    } else if (word_equals(tag, "button_font_lsize")) {
      reader.read_data(&button_font_lsize);
    } else if (word_equals(tag, "popup_window_list")) {
      load_popup_list(reader);
    } else if (!apply_legacy_key(tag, reader)) {
      // Any key not handled above is looked up by a linear search of the settings table. The value
      // is stored at the setting's enum index, and an unknown key is skipped.
      int index = 0;
      while (index < kTolvikSettingCount &&
             !word_equals(tag, tolvik_setting_info_of(static_cast<tolvik_setting>(index)).key)) {
        ++index;
      }
      if (index < kTolvikSettingCount) {
        reader.read_data(&settings[index]);
      } else {
        reader.skip_data();
      }
    }
  }
  // The name is logged only after the whole element is read, so it is the last "name" leaf seen.
  if (log_level >= 3) log_printf("character_config::load_config_xml got %s\n", text_or_empty(name));
  // Runs once, after every child has been read.
  sanity_check_system_config();
}

// Returns 1 only when the commit succeeds. With a non-null failure, each failing step adds its
// reason there. The leaves written below use the same tags that load_config_xml and
// load_popup_list read back.
int character_config::save_config_xml(vexa_string_buffer_base* failure) const {
  if (log_level >= 3) log_printf("character_config::save_config_xml %s\n", text_or_empty(name));
  // The name comes from the server and becomes a file name.
  if (!character_name_is_safe(name)) {
    if (log_level >= 1) log_printf("Error in character_config::save_config_xml(), config name is not a plain file name.\n");
    return 0;
  }
  const char* dir = vexa_client_config_directory();
  // With a null directory, this string is only used for the messages; the check below refuses to
  // go on.
  const std::string directory = std::string(text_or_empty(dir)) + "/char_configs";
  const std::string path = directory + "/" + name + ".cfg";
  // !dir is tested first, so a null directory never reaches check_config_directory as
  // "/char_configs".
  if (!dir || !check_config_directory(directory.c_str())) {
    if (log_level >= 2) log_printf("Unable to create directory for config file '%s'.\n", path.c_str());
    if (failure) failure->append("the folder '").append(directory.c_str()).append("' cannot be made or written");
    return 0;
  }
  vexa_atomic_file file(path.c_str());
  // A stream failure returns before any element is written.
  if (!file.stream()) {
    if (log_level >= 1) log_printf("Unable to save config file '%s'.\n", path.c_str());
    describe_write_failure(path, file.error(), failure);
    return 0;
  }
  vexa_xml_file_writer writer(file.stream());
  writer.write_tag("single_config", 1);
  writer.write_leaf("name", name);
  writer.write_leaf("font", font);
  writer.write_leaf("font_size", font_size);
  writer.write_leaf("button_font", button_font);
  writer.write_leaf("button_font_lsize", button_font_lsize);
  // Settings are written in kTolvikSaveOrder, not enum order. The loader finds each one by its
  // key, so the order does not matter for reading.
  for (tolvik_setting setting : kTolvikSaveOrder) writer.write_leaf(tolvik_setting_info_of(setting).key, get(setting));
  writer.write_tag("popup_window_list", 1);
  for (const popup_geometry& record : popup_list) {
    writer.write_tag("single_popup_window", 1);
    writer.write_leaf("name", record.name);
    writer.write_leaf("x", record.x);
    writer.write_leaf("y", record.y);
    writer.write_leaf("width", record.width);
    writer.write_leaf("height", record.height);
    writer.end_tag("single_popup_window", 1);
  }
  writer.end_tag("popup_window_list", 1);
  writer.end_tag("single_config", 1);
  // The commit result is the return value; on failure the reason comes from file.error().
  const int saved = file.commit();
  if (!saved) {
    if (log_level >= 1) log_printf("Unable to save config file '%s'.\n", path.c_str());
    describe_write_failure(path, file.error(), failure);
  }
  // The client's own output only: a stream of another thread (the speech
  // service's connection) may stay locked by a read that waits, and
  // flushing every stream would wait with it.
  fflush(stdout);
  return saved;
}
