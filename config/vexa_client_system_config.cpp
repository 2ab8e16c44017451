/*
 * Holds the machine-wide settings in one process-wide instance, loads them from an XML file in the
 * data directory and writes them back when they change. Loading checks the XML declaration on the
 * first line, then hands each system_config_list element to load_xml_system_config, which fills
 * fields by tag name; an empty identifier afterwards is replaced by a made-up one. Each setter
 * saves the whole file when it changes something. Saving needs the data directory set up and a
 * file name remembered by an earlier load, and writes through a vexa_atomic_file that must be
 * committed at the end.
 */
#include "config/vexa_client_system_config.h"

#include <cstring>
#include <string>

#include "config/config_notify.h"
#include "core/vexa_atomic_file.h"
#include "config/vexa_config_directory.h"
#include "config/vexa_xml_reader.h"
#include "config/vexa_xml_writer.h"
#include "core/library_code_notify.h"
#include "core/vexa_clock.h"
#include "core/vexa_random.h"
#include "core/vexa_string_buffer.h"
#include "core/vexa_text_copy.h"
#include "core/vexa_word_helpers.h"

namespace {

// Buffer size for the header line and for tag names.
constexpr int kTagSize = 1000;

}  // namespace

// Function-local static: built on the first call and destroyed at process exit, which frees
// file_name.
vexa_client_system_config& vexa_client_system_config::instance() {
  static vexa_client_system_config config;
  return config;
}

vexa_client_system_config::vexa_client_system_config() = default;

vexa_client_system_config::~vexa_client_system_config() { free_string(&file_name); }

int vexa_client_system_config::load_system_config_file(const char* name) {
  const char* dir = vexa_client_config_directory();
  if (!dir) {
    config_notify(VEXA_NOTIFY_SANITY,
                  {"Error in vexa_client_system_config::load_system_config_file(), no config file directory set."});
    return 0;
  }
  if (!name) {
    config_notify(VEXA_NOTIFY_SANITY,
                  {"Error in vexa_client_system_config::load_system_config_file(), no config filename specified."});
    return 0;
  }
  replace_string(&file_name, name);
  const std::string path = std::string(dir) + "/" + name;
  FILE* file = fopen(path.c_str(), "rb");
  if (!file) {
    config_notify(VEXA_NOTIFY_FWARN,
                  {"Warning in vexa_client_system_config::load_system_config_file() - unable to open config file '",
                   path.c_str(), "'"});
    return 0;
  }
  config_notify(VEXA_NOTIFY_INFO,
                {"vexa_client_system_config::load_system_config_file() - got config file '", path.c_str(), "'"});
  // Only the first line is checked as the XML declaration; the reader is built on the same stream,
  // so it continues after that line.
  char line[kTagSize] = {};
  fget_line(file, line, sizeof line);
  if (!vexa_xml_reader::check_xml_header_string(line)) {
    config_notify(VEXA_NOTIFY_FERR,
                  {"Error in vexa_client_system_config::load_system_config_file() - bad XML header for config file '",
                   path.c_str(), "'"});
    fclose(file);
    return 0;
  }
  vexa_xml_file_reader reader(file);
  char tag[kTagSize];
  // read_tag returns 0 at end of file and at a closing tag, so this loop stops at either one.
  while (reader.read_tag(tag, sizeof tag)) {
    if (word_equals(tag, "system_config_list")) {
      load_xml_system_config(reader);
    } else {
      config_notify(VEXA_NOTIFY_FWARN,
                    {"Warning in vexa_client_system_config::load_system_config_file() - got unknown xml tag '", tag,
                     "' in file '", path.c_str(), "'"});
      // skip_data consumes the unknown element up to its closing tag, so the next read_tag starts
      // after it.
      reader.skip_data();
    }
  }
  fclose(file);
  // A file without a uuid element, or with one refused for control bytes, leaves uuid empty; the
  // default made here is not saved by this method.
  if (!uuid[0]) {
    config_notify(VEXA_NOTIFY_FERR, {"Error in vexa_client_system_config::load_system_config_file() - file '",
                                     path.c_str(), "' had empty uuid?"});
    create_default_uuid();
  }
  return 1;
}

void vexa_client_system_config::load_xml_system_config(vexa_xml_reader& reader) {
  char tag[kTagSize];
  // Texts are read aside so that a value cut short by the end of the file
  // does not replace a field.
  char text[kNameSize];
  while (reader.read_tag(tag, sizeof tag)) {
    if (word_equals(tag, "curr_config")) {
      if (reader.read_data(text, sizeof curr_config)) safe_strcpy(curr_config, text, sizeof curr_config);
    } else if (word_equals(tag, "system_audio_enable")) {
      // A value that is not a whole number leaves the field as it was.
      reader.read_data(&system_audio_enable);
    } else if (word_equals(tag, "uuid")) {
      // Reads at most 33 characters, the size of uuid, so a longer stored value is cut to fit; the
      // notice below runs even when nothing was read.
      if (reader.read_data(text, sizeof uuid)) safe_strcpy(uuid, text, sizeof uuid);
      config_notify(VEXA_NOTIFY_INFO, {"vexa_client_system_config::load_xml_system_config() - loaded uuid '", uuid, "'"});
    } else if (word_equals(tag, "uuid_create_time")) {
      reader.read_data(&uuid_create_time);
    } else {
      config_notify(VEXA_NOTIFY_FWARN,
                    {"Warning in vexa_client_system_config::load_xml_system_config() - got unknown xml tag '", tag, "'"});
      reader.skip_data();
    }
  }
}

int vexa_client_system_config::save_system_config_file() {
  const char* dir = vexa_client_config_directory();
  if (!dir) {
    config_notify(VEXA_NOTIFY_SANITY,
                  {"Error in vexa_client_system_config::save_system_config_file(), no config file directory set."});
    return 0;
  }
  // Without a name the file would be called "(null)"; boot always loads first.
  if (!file_name) {
    config_notify(VEXA_NOTIFY_SANITY,
                  {"Error in vexa_client_system_config::save_system_config_file(), no config filename specified."});
    return 0;
  }
  const std::string path = std::string(dir) + "/" + file_name;
  // Output goes to file.stream() and becomes the saved file only through commit; each early return
  // below skips commit.
  vexa_atomic_file file(path.c_str());
  if (!file.stream()) {
    config_notify(VEXA_NOTIFY_FERR,
                  {"Error in vexa_client_system_config::save_system_config_file() - unable to open config file '",
                   path.c_str(), "'"});
    return 0;
  }
  vexa_xml_file_writer writer(file.stream());
  writer.write_header();
  // Checked after the header, so a target that cannot be written fails before the body is written.
  if (ferror(file.stream())) {
    config_notify(VEXA_NOTIFY_FERR,
                  {"Error in vexa_client_system_config::save_system_config_file() - unable to write to config file '",
                   path.c_str(), "'"});
    return 0;
  }
  config_notify(VEXA_NOTIFY_INFO,
                {"vexa_client_system_config::save_system_config_file() - writing config file '", path.c_str(), "'"});
  writer.write_tag("system_config_list", 1);
  writer.write_leaf("uuid", uuid);
  writer.write_leaf("uuid_create_time", uuid_create_time);
  // An empty session name is left out of the file, so a later load keeps curr_config empty.
  if (curr_config[0]) writer.write_leaf("curr_config", curr_config);
  writer.write_leaf("system_audio_enable", system_audio_enable);
  writer.end_tag("system_config_list", 1);
  writer.write_newline();
  if (!file.commit()) {
    config_notify(VEXA_NOTIFY_FERR,
                  {"Error in vexa_client_system_config::save_system_config_file() - unable to write to config file '",
                   path.c_str(), "'"});
    return 0;
  }
  return 1;
}

// Makes 24 base-36 characters and replaces the first four with DFLT, so every made-up identifier
// starts with DFLT. Neither uuid_create_time nor the file is changed here.
void vexa_client_system_config::create_default_uuid() {
  vexa_string_buffer made;
  random_base36(made, 24);
  safe_strcpy(uuid, made.text(), sizeof uuid);
  memcpy(uuid, "DFLT", 4);
  config_notify(VEXA_NOTIFY_INFO, {"vexa_client_system_config::create_default_uuid() - created default uuid '", uuid, "'"});
}

// Stores the identifier with the current time; a null or empty one makes a default instead. The
// file is saved in both cases.
void vexa_client_system_config::set_uuid(const char* identifier) {
  if (identifier && *identifier) {
    safe_strcpy(uuid, identifier, sizeof uuid);
    uuid_create_time = static_cast<int>(clock_seconds());
    config_notify(VEXA_NOTIFY_INFO, {"vexa_client_system_config::set_uuid() - final uuid '", uuid, "'"});
  } else {
    config_notify(VEXA_NOTIFY_SANITY, {"Error in vexa_client_system_config::set_uuid(), null/empty string."});
    create_default_uuid();
  }
  save_system_config_file();
}

// A default made here stays in memory only, until some later save writes it.
const char* vexa_client_system_config::get_uuid() {
  if (!uuid[0]) create_default_uuid();
  return uuid;
}

void vexa_client_system_config::set_session_name(const char* name) {
  if (!name) {
    config_notify(VEXA_NOTIFY_SANITY, {"Error in vexa_client_system_config::set_session_name(), null/empty string."});
    return;
  }
  // The same name changes nothing, so no save happens.
  if (strcmp(name, curr_config) == 0) return;
  // Cleared first, so an empty name leaves the session name empty, and that empty name is saved.
  curr_config[0] = 0;
  if (*name) {
    safe_strcpy(curr_config, name, sizeof curr_config);
  } else {
    config_notify(VEXA_NOTIFY_SANITY, {"Error in vexa_client_system_config::set_session_name(), null/empty string."});
  }
  save_system_config_file();
}

// Any nonzero value is stored as given, e.g. 2 stays 2; the file is saved only on a change.
void vexa_client_system_config::set_system_audio(int on) {
  if (on == system_audio_enable) return;
  system_audio_enable = on;
  save_system_config_file();
}
