// Reading the in-house XML subset one tag or one value at a time. The caller
// decides what each tag means and skips what it does not know; the tag stack
// checks that closing tags match what was opened.
#pragma once

#include <cstdio>

#include "config/vexa_xml_tag_stack.h"

class vexa_xml_reader {
 public:
  vexa_xml_reader() = default;
  vexa_xml_reader(const vexa_xml_reader&) = delete;
  vexa_xml_reader& operator=(const vexa_xml_reader&) = delete;
  virtual ~vexa_xml_reader() = default;

  // Checks an XML declaration line that the caller has read itself: 1 when it
  // starts with "<?xml" and carries a quoted version and encoding.
  static int check_xml_header_string(const char* line);

  // 1 when an opening tag was read (its name is in dest); 0 at a closing tag
  // (which is popped) or at the end of the input.
  int read_tag(char* dest, int size);
  // 1 when the text content of the current element was read and its closing
  // tag consumed. A value holding a control byte is refused (0), but its
  // closing tag is still consumed so the enclosing element reads on.
  int read_data(char* dest, int size);
  // 1 when the content was a whole number; otherwise dest is left alone.
  int read_data(int* dest);
  // Skips the rest of the current element, nested elements included.
  void skip_data();

  int depth() const { return stack_.depth(); }

 protected:
  // The next byte 0..255, or -1 at the end.
  virtual int read_byte() = 0;

 private:
  enum class block_state { ok, refused, failed };

  block_state read_block(char* dest, int size, int expect_close);
  int read_closing_tag();
  void pop_stack_entry(const char* text);
  static void compact_string(char* text);

  vexa_xml_tag_stack stack_;
};

// Reads from a standard I/O stream that the caller opened and closes.
class vexa_xml_file_reader : public vexa_xml_reader {
 public:
  explicit vexa_xml_file_reader(FILE* file);

 protected:
  int read_byte() override;

 private:
  FILE* file_;
};
