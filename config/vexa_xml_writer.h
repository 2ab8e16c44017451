// Writing the in-house XML subset: elements with text content, the three
// character entities on output, indentation by two blanks per level, and a
// tag stack so that each closing tag names the element it closes.
#pragma once

#include <cstdio>

#include "config/vexa_xml_tag_stack.h"

class vexa_xml_writer {
 public:
  vexa_xml_writer() = default;
  vexa_xml_writer(const vexa_xml_writer&) = delete;
  vexa_xml_writer& operator=(const vexa_xml_writer&) = delete;
  virtual ~vexa_xml_writer() = default;

  void write_header();
  void write_newline();
  // Opens an element; attributes, when given, are written unchanged.
  void write_tag(const char* name, int newline_after, const char* attributes = nullptr);
  // Escapes "<", ">" and "&"; every other byte goes out unchanged.
  void write_string(const char* text);
  // Closes the innermost element; a given name is only checked against it.
  void end_tag(const char* name, int indent);
  // Finishes a leaf element: its text and its closing tag.
  void write_value(const char* text);

  // A whole leaf element on one line; integers are written as "%d".
  void write_leaf(const char* name, const char* text);
  void write_leaf(const char* name, int value);

  int depth() const { return depth_; }

 protected:
  virtual void write_raw(const char* text) = 0;

 private:
  void write_indent(int levels);

  int depth_ = 0;
  vexa_xml_tag_stack stack_;
};

// Writes to a standard I/O stream that the caller opened and closes.
class vexa_xml_file_writer : public vexa_xml_writer {
 public:
  explicit vexa_xml_file_writer(FILE* file);

 protected:
  void write_raw(const char* text) override;

 private:
  FILE* file_;
};
