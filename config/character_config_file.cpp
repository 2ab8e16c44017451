/*
 * Loads one character's settings from char_configs/<name>.cfg under the client config directory.
 * Only names accepted by character_name_is_safe are used. The file is scanned for single_config
 * elements, and the first whose loaded name equals the requested one wins. Both functions return 1
 * on a match and 0 otherwise.
 */
#include "config/character_config_file.h"

#include <cstdio>
#include <string>

#include "config/character_config.h"
#include "config/character_name.h"
#include "config/vexa_config_directory.h"
#include "config/vexa_xml_reader.h"
#include "core/vexa_log.h"
#include "core/vexa_word_helpers.h"

int read_named_config(vexa_xml_reader& reader, const char* name, character_config* config) {
  // A null or empty name is never looked up.
  if (!name || !*name) return 0;
  char tag[10000];
  while (reader.read_tag(tag, sizeof tag)) {
    if (!word_equals(tag, "single_config")) {
      // Any element other than single_config is skipped along with its data.
      reader.skip_data();
      continue;
    }
    // Each single_config is loaded into config before its name is checked. A rejected element
    // therefore leaves its values in config.
    config->load_config_xml(reader);
    const char* loaded = config->get_name();
    if (!loaded || !*loaded) {
      if (log_level >= 1) {
        log_printf("Error in FIXME::fixme_temporary_extract_function(), missing name for loaded config.  Ignoring.\n");
      }
    } else if (!config->name_equals(name)) {
      if (log_level >= 1) {
        log_printf("Error in FIXME::fixme_temporary_extract_function(), got bad name '%s' for loaded config '%s'.\n",
                   loaded, name);
      }
    } else {
      // The first matching element ends the scan, and any later ones are not read.
      return 1;
    }
  }
  return 0;
}

int FIXME::fixme_temporary_extract_function(const char* name, character_config* config) {
  // The name arrives from the server: only a plain name may become a path.
  if (!character_name_is_safe(name)) return 0;
  if (log_level >= 2) log_printf("FIXME::FIXME_temporary_load_function() - trying load of config '%s'.\n", name);
  const char* dir = vexa_client_config_directory();
  if (!dir) return 0;
  // For example, "Bob" becomes "<dir>/char_configs/Bob.cfg".
  const std::string path = std::string(dir) + "/char_configs/" + name + ".cfg";
  FILE* file = fopen(path.c_str(), "rb");
  if (!file) {
    if (log_level >= 2) log_printf("FIXME::FIXME_temporary_load_function() - no config file for '%s'.\n", path.c_str());
    return 0;
  }
  vexa_xml_file_reader reader(file);
  // Returns 1 only when some element in the file carried the requested name.
  const int found = read_named_config(reader, name, config);
  if (found && log_level >= 3) {
    log_printf("FIXME::fixme_temporary_extract_function() - Font size %d, '%s'.\n", config->get_font_size(),
               config->get_font());
    log_printf("FIXME::fixme_temporary_extract_function() - Button font size %d, '%s'.\n",
               config->get_button_font_lsize(), config->get_button_font());
  }
  fclose(file);
  return found;
}
