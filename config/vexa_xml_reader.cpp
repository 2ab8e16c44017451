/*
 * Reads a simple XML stream byte by byte from read_byte, which vexa_xml_file_reader takes from a
 * FILE, and keeps a stack of open tag names to match closing tags. read_tag finds the next opening
 * tag, skipping comments and declarations, and pushes it. read_data reads an element's text or
 * integer and then consumes its closing tag, which pops the stack, while skip_data consumes a
 * whole element. Text between brackets goes through read_block, which also decodes the three
 * entities. read_data and skip_data need the element's opening tag to have been read first.
 */
#include "config/vexa_xml_reader.h"

#include <cstring>
#include <string>

#include "core/library_code_notify.h"
#include "core/vexa_string_buffer.h"
#include "core/vexa_word_helpers.h"

namespace {

void report(const char* text, int flags) { library_code_notify(text, flags, VEXA_MODULE_XML); }

// Comments, declarations and processing instructions carry no data.
bool is_markup_declaration(const char* block) { return block[0] == '!' || block[0] == '?'; }

// An optional sign and at least one digit, and nothing else.
bool is_whole_number(const char* text) {
  if (*text == '+' || *text == '-') ++text;
  // E.g. "-12" passes, while "-", "", "1e3" and " 7" fail.
  if (*text < '0' || *text > '9') return false;
  while (*text >= '0' && *text <= '9') ++text;
  return *text == 0;
}

}  // namespace

// Collects bytes up to the next '<' or '>' and consumes that bracket, storing at most size-1 bytes
// and dropping the rest. Returns failed only at end of file, and refused when a stored byte is a
// control byte; the text is entity-decoded either way.
vexa_xml_reader::block_state vexa_xml_reader::read_block(char* dest, int size, int expect_close) {
  if (!dest) {
    report("Error in vexa_xml_reader::read_block(), NULL dest?", VEXA_NOTIFY_SANITY);
    return block_state::failed;
  }
  if (size <= 0) {
    report("Error in vexa_xml_reader::read_block(), dest is too small?", VEXA_NOTIFY_SANITY);
    return block_state::failed;
  }
  int stored = 0;
  int control_bytes = 0;
  int c;
  while ((c = read_byte()) != '<' && c != '>') {
    if (c < 0) {
      report("Warning in vexa_xml_reader::read_block(), file corruption - got EOF before trailing bracket.",
             VEXA_NOTIFY_PERR);
      // The text read so far stays terminated in dest even on failure.
      dest[stored] = 0;
      return block_state::failed;
    }
    if (stored < size - 1) {
      dest[stored++] = static_cast<char>(c);
      // Bytes above 127 are what the writer writes for non-ASCII text, so only
      // control bytes make a block suspect.
      if (c < 32 || c == 127) ++control_bytes;
    }
  }
  dest[stored] = 0;
  // A wrong bracket only gives a warning: the block still ends at it, and the bracket is consumed.
  if (expect_close && c == '<') {
    report("Warning in vexa_xml_reader::read_block(), got second open bracket?", VEXA_NOTIFY_PERR);
  } else if (!expect_close && c == '>') {
    report("Warning in vexa_xml_reader::read_block(), got second closing bracket?", VEXA_NOTIFY_PERR);
  }
  compact_string(dest);
  return control_bytes ? block_state::refused : block_state::ok;
}

// Decodes &lt;, &gt; and &amp; in place; the output is never longer than the input, so one buffer
// serves. E.g. "a &amp;lt; b" becomes "a &lt; b", decoded once. Any other '&' is copied unchanged.
void vexa_xml_reader::compact_string(char* text) {
  bool unknown_seen = false;
  char* out = text;
  const char* in = text;
  while (*in) {
    if (*in == '&') {
      if (strncmp(in, "&lt;", 4) == 0) {
        *out++ = '<';
        in += 4;
        continue;
      }
      if (strncmp(in, "&gt;", 4) == 0) {
        *out++ = '>';
        in += 4;
        continue;
      }
      if (strncmp(in, "&amp;", 5) == 0) {
        *out++ = '&';
        in += 5;
        continue;
      }
      unknown_seen = true;
    }
    *out++ = *in++;
  }
  *out = 0;
  // Once per text: a value full of stray '&' must not flood the log.
  if (unknown_seen) report("Warning in vexa_xml_reader::compact_string(), unknown '&' conversion found?", VEXA_NOTIFY_PERR);
}

// Pops the innermost open tag and warns when it differs from the closing name; a name without '/'
// is compared whole. An empty stack pops nothing and gives no warning.
void vexa_xml_reader::pop_stack_entry(const char* text) {
  const char* closing = text;
  if (text[0] != '/') {
    vexa_string_buffer message;
    message.append("Warning in vexa_xml_reader::pop_stack_entry() - got bad closing tag '").append(text).append("'?");
    report(message.text(), VEXA_NOTIFY_PERR);
  } else {
    ++closing;
  }
  std::string popped;
  if (!stack_.pop(&popped)) return;
  if (popped != closing) {
    vexa_string_buffer message;
    message.append("Warning in vexa_xml_reader::pop_stack_entry() - popped tag '")
        .append(closing)
        .append("' did not match expected tag '")
        .append(popped.c_str())
        .append("'.");
    report(message.text(), VEXA_NOTIFY_PERR);
  }
}

// Skips text up to the next '<'. Returns 1 with the name pushed for an opening tag, and 0 at end
// of file or for a closing tag after popping it, which is how element loops end; e.g. in
// <a><b>1</b></a>, once b's data is read, the next call meets </a>, pops a and returns 0.
int vexa_xml_reader::read_tag(char* dest, int size) {
  if (!dest) {
    report("Error in vexa_xml_reader::read_tag(), NULL dest?", VEXA_NOTIFY_SANITY);
    return 0;
  }
  if (size <= 0) {
    report("Error in vexa_xml_reader::read_tag(), dest is too small?", VEXA_NOTIFY_SANITY);
    return 0;
  }
  for (;;) {
    int c;
    while ((c = read_byte()) != '<') {
      if (c < 0) return 0;
    }
    // A tag with control bytes is still a tag: refusing it would end the
    // enclosing element early; the caller skips a name it does not know.
    if (read_block(dest, size, 1) == block_state::failed) return 0;
    if (is_markup_declaration(dest)) continue;
    if (dest[0] == '/') {
      pop_stack_entry(dest);
      return 0;
    }
    stack_.push(dest);
    return 1;
  }
}

// The '<' of the closing tag was already consumed, because read_data's block stops at it; a name
// longer than 999 bytes is cut before it is matched.
int vexa_xml_reader::read_closing_tag() {
  char closing[1000];
  if (read_block(closing, sizeof closing, 1) == block_state::failed) return 0;
  pop_stack_entry(closing);
  return 1;
}

int vexa_xml_reader::read_data(char* dest, int size) {
  if (!dest) {
    report("Error in vexa_xml_reader::read_data(char[]), NULL dest?", VEXA_NOTIFY_SANITY);
    return 0;
  }
  if (size <= 0) {
    report("Error in vexa_xml_reader::read_data(char[]), dest is too small?", VEXA_NOTIFY_SANITY);
    return 0;
  }
  // Reads the text up to the '<' that starts the closing tag.
  const block_state state = read_block(dest, size, 0);
  if (state == block_state::failed) return 0;
  // Consumed even for refused text, so the stack stays in step.
  read_closing_tag();
  if (state == block_state::refused) {
    // Refused text comes back empty with 0; e.g. a value holding a tab is dropped.
    dest[0] = 0;
    return 0;
  }
  return 1;
}

int vexa_xml_reader::read_data(int* dest) {
  if (!dest) {
    report("Error in vexa_xml_reader::read_data(int), NULL dest?", VEXA_NOTIFY_SANITY);
    return 0;
  }
  char content[100];
  const block_state state = read_block(content, sizeof content, 0);
  if (state == block_state::failed) return 0;
  int value = 0;
  // A value is taken only when the whole text is digits with an optional sign and parse_int_arg
  // accepts it. Otherwise *dest keeps its old value; "12abc" warns, while refused text returns 0
  // without a warning.
  const int is_number = state == block_state::ok && is_whole_number(content) && parse_int_arg(content, &value);
  if (is_number) {
    *dest = value;
  } else if (state == block_state::ok) {
    vexa_string_buffer message;
    message.append("Warning in vexa_xml_reader::read_data(int) - got non-number'").append(content).append("'.");
    report(message.text(), VEXA_NOTIFY_PERR);
  }
  read_closing_tag();
  return is_number;
}

// Reads blocks until the element open on entry is closed, pushing nested opening tags and popping
// closing ones; text between tags is discarded.
void vexa_xml_reader::skip_data() {
  if (stack_.depth() == 0) {
    report("Error in vexa_xml_reader::skip_data() - you must read at least the opening tag before skipping data.",
           VEXA_NOTIFY_SANITY);
    return;
  }
  // The depth with the skipped element still open. E.g. at depth 2, <c> pushes to 3, </c> pops to
  // 2, and </b> pops to 1, which returns.
  const int level = stack_.depth();
  char block[999];
  for (;;) {
    int c;
    while ((c = read_byte()) != '<') {
      if (c < 0) {
        report("Warning in vexa_xml_reader::skip_data() - unable to read chunk?", VEXA_NOTIFY_PERR);
        return;
      }
      if (c == '>') report("Warning in vexa_xml_reader::skip_chunk(), got closing bracket?", VEXA_NOTIFY_PERR);
    }
    // Only the structure matters here, so a block with control bytes counts too.
    if (read_block(block, sizeof block, 1) == block_state::failed) {
      report("Warning in vexa_xml_reader::skip_data() - unable to read block?", VEXA_NOTIFY_PERR);
      return;
    }
    if (is_markup_declaration(block)) continue;
    if (block[0] == '/') {
      pop_stack_entry(block);
      // A mismatched closing tag still pops, so the skip ends by counting levels, not by matching
      // names.
      if (stack_.depth() < level) return;
    } else {
      stack_.push(block);
    }
  }
}

// A null file is reported, and read_byte then gives end of file at once.
vexa_xml_file_reader::vexa_xml_file_reader(FILE* file) : file_(file) {
  if (!file_) {
    library_code_notify("Error in vexa_xml_file_reader::vexa_xml_file_reader(), NULL file handle.",
                        VEXA_NOTIFY_HARDFAIL, VEXA_MODULE_XML);
  }
}

// fgetc gives EOF (-1) at end of file and on error, and every loop above treats any negative value
// as the end.
int vexa_xml_file_reader::read_byte() { return file_ ? fgetc(file_) : -1; }
