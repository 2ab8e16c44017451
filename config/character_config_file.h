// Finding a character's configuration in its file.
#pragma once

class character_config;
class vexa_xml_reader;

// Reads top-level elements until a "single_config" carrying this name has
// been loaded into config; 1 when one was found.
int read_named_config(vexa_xml_reader& reader, const char* name, character_config* config);

namespace FIXME {

// Loads "char_configs/<name>.cfg" under the data directory into config; 1
// when the file held the configuration of this name.
int fixme_temporary_extract_function(const char* name, character_config* config);

}  // namespace FIXME
