// Arbitrary bytes as a settings file: loaded into a character configuration
// the way the manager loads one, and walked with the raw reader.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "config/character_config.h"
#include "config/character_config_file.h"
#include "config/vexa_xml_reader.h"
#include "core/vexa_log.h"

namespace {

class memory_reader : public vexa_xml_reader {
 public:
  memory_reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

 protected:
  int read_byte() override { return pos_ < size_ ? data_[pos_++] : -1; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Every setting a load leaves behind lies in its corrected range.
void check_ranges(const character_config& config) {
  for (int i = 0; i < kTolvikSettingCount; ++i) {
    const tolvik_setting setting = static_cast<tolvik_setting>(i);
    if (tolvik_setting_sanitize(setting, config.get(setting)) != config.get(setting)) __builtin_trap();
  }
  if (config.get_font_size() < 2 || config.get_font_size() > 150) __builtin_trap();
}

// Reads every element, choosing by the name's length how to take it, so that
// text values, numbers, skipping and nesting all meet the bytes.
void walk(vexa_xml_reader& reader, int depth) {
  char tag[64];
  char text[32];
  int number = 0;
  while (reader.read_tag(tag, sizeof tag)) {
    switch (strlen(tag) % 4) {
      case 0:
        reader.read_data(text, sizeof text);
        break;
      case 1:
        reader.read_data(&number);
        break;
      case 2:
        reader.skip_data();
        break;
      default:
        if (depth < 64) {
          walk(reader, depth + 1);
        } else {
          reader.skip_data();
        }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  log_level = 0;
  if (size > 0) {
    // Through a standard I/O stream, as the file is read.
    FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (file) {
      vexa_xml_file_reader reader(file);
      character_config config("Monospace 9", 9, "Monospace 9", 9);
      read_named_config(reader, "Bob", &config);
      check_ranges(config);
      fclose(file);
    }
  }
  memory_reader raw(data, size);
  walk(raw, 0);

  char line[1000];
  const size_t n = size < sizeof line - 1 ? size : sizeof line - 1;
  memcpy(line, data, n);
  line[n] = 0;
  vexa_xml_reader::check_xml_header_string(line);
  return 0;
}
