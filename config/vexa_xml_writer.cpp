/*
 * Turns calls into XML text through write_raw, keeping depth_ and the tag stack in step: write_tag
 * pushes the name and raises the depth, end_tag lowers it and pops. Callers open with write_tag
 * and close with end_tag or write_value in matching order; write_leaf does both for a one-line
 * element.
 */
#include "config/vexa_xml_writer.h"

#include <string>

#include "core/library_code_notify.h"

void vexa_xml_writer::write_header() { write_raw("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"); }

void vexa_xml_writer::write_newline() { write_raw("\n"); }

void vexa_xml_writer::write_indent(int levels) {
  for (int i = 0; i < levels; ++i) write_raw("  ");
}

// A null name writes and pushes nothing, and depth_ stays as it was.
void vexa_xml_writer::write_tag(const char* name, int newline_after, const char* attributes) {
  if (!name) {
    library_code_notify("Error in vexa_xml_writer::write_tag(), NULL tag.\n", VEXA_NOTIFY_SANITY, VEXA_MODULE_XML);
    return;
  }
  stack_.push(name);
  write_indent(depth_);
  write_raw("<");
  write_string(name);
  if (attributes) {
    write_raw(" ");
    write_raw(attributes);
  }
  // With newline_after 0 the text follows on the tag's own line, as a leaf needs.
  write_raw(newline_after ? ">\n" : ">");
  ++depth_;
}

void vexa_xml_writer::write_string(const char* text) {
  if (!text) {
    library_code_notify("Error in vexa_xml_writer::write_string(), NULL data.\n", VEXA_NOTIFY_SANITY,
                        VEXA_MODULE_XML);
    return;
  }
  // A one-character string lets each unescaped byte go through write_raw.
  char one[2] = {0, 0};
  for (; *text; ++text) {
    switch (*text) {
      case '<':
        write_raw("&lt;");
        break;
      case '>':
        write_raw("&gt;");
        break;
      case '&':
        write_raw("&amp;");
        break;
      default:
        one[0] = *text;
        write_raw(one);
    }
  }
}

void vexa_xml_writer::end_tag(const char* name, int indent) {
  // Lowering depth_ first puts the closing tag at its opening tag's indent.
  --depth_;
  if (indent && depth_ >= 1) write_indent(depth_);
  write_raw("</");
  std::string popped;
  if (!stack_.pop(&popped)) {
    library_code_notify("Error in vexa_xml_writer::end_tag(), tag stack empty.\n", VEXA_NOTIFY_SANITY,
                        VEXA_MODULE_XML);
    write_raw("_BOGUS_ENDING_TAG_");
  } else {
    // A wrong name is only warned about; the popped name is written, so the output stays balanced.
    if (name && popped != name) {
      library_code_notify("Warning in vexa_xml_writer::end_tag(), tried to close wrong tag.\n", VEXA_NOTIFY_PERR,
                          VEXA_MODULE_XML);
    }
    write_string(popped.c_str());
  }
  write_raw(">\n");
}

void vexa_xml_writer::write_value(const char* text) {
  write_string(text);
  end_tag(nullptr, 0);
}

void vexa_xml_writer::write_leaf(const char* name, const char* text) {
  write_tag(name, 0);
  write_value(text);
}

void vexa_xml_writer::write_leaf(const char* name, int value) {
  write_tag(name, 0);
  write_value(std::to_string(value).c_str());
}

vexa_xml_file_writer::vexa_xml_file_writer(FILE* file) : file_(file) {
  if (!file_) {
    library_code_notify("Error in vexa_xml_file_writer::vexa_xml_file_writer(), NULL file handle.\n",
                        VEXA_NOTIFY_HARDFAIL, VEXA_MODULE_XML);
  }
}

void vexa_xml_file_writer::write_raw(const char* text) {
  // After a null handle every write is dropped.
  if (file_) fputs(text, file_);
}
