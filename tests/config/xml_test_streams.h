// In-memory byte sources and sinks for the XML reader and writer.
#pragma once

#include <string>

#include "config/vexa_xml_reader.h"
#include "config/vexa_xml_writer.h"

// Collects everything the writer emits in out, so tests can compare the exact text.
class string_xml_writer : public vexa_xml_writer {
 public:
  std::string out;

 protected:
  void write_raw(const char* text) override { out += text; }
};

class string_xml_reader : public vexa_xml_reader {
 public:
  explicit string_xml_reader(std::string bytes) : in_(std::move(bytes)) {}
  size_t position() const { return pos_; }

 protected:
  // Bytes are returned as 0 to 255 and the end as -1, so a byte above 127 is never taken for end
  // of input.
  int read_byte() override { return pos_ < in_.size() ? static_cast<unsigned char>(in_[pos_++]) : -1; }

 private:
  std::string in_;
  size_t pos_ = 0;
};
