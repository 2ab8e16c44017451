// The check of an XML declaration line, part of vexa_xml_reader.
#include <cstring>

#include "config/vexa_xml_reader.h"
#include "core/library_code_notify.h"
#include "core/vexa_string_buffer.h"
#include "core/vexa_word_helpers.h"

namespace {

// The four whitespace bytes XML allows between attributes.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

const char* skip_blanks(const char* p) {
  while (is_blank(*p)) ++p;
  return p;
}

void header_warning(const char* what) {
  vexa_string_buffer message;
  message.append("Warning in vexa_xml_reader::check_xml_header_string(), ").append(what);
  library_code_notify(message.text(), VEXA_NOTIFY_PWARN, VEXA_MODULE_XML);
}

void attribute_warning(const char* attribute, const char* what_is_missing) {
  vexa_string_buffer message;
  message.append("'").append(attribute).append("' tag found, but no ").append(what_is_missing).append(".");
  header_warning(message.text());
}

// p points just past the attribute's name: expects = and a double-quoted
// value. Returns the position after the closing quote, or null after a
// warning.
const char* check_attribute(const char* p, const char* attribute) {
  vexa_string_buffer missing;
  p = skip_blanks(p);
  if (*p != '=') {
    // The name is passed twice, so a missing '=' warns "'version' tag found, but no version."
    attribute_warning(attribute, attribute);
    return nullptr;
  }
  p = skip_blanks(p + 1);
  if (*p != '"') {
    missing.append("opening ").append(attribute).append(" quote");
    attribute_warning(attribute, missing.text());
    return nullptr;
  }
  // The value itself is not checked: any text up to the next double quote passes, e.g. version="".
  const char* closing = strchr(p + 1, '"');
  if (!closing) {
    missing.append("closing ").append(attribute).append(" quote");
    attribute_warning(attribute, missing.text());
    return nullptr;
  }
  return closing + 1;
}

}  // namespace

// Walks the attributes after '<?xml' until '?>' or the end of the line, and each must be version
// or encoding with a quoted value. Returns 1 only when both were seen, in either order, and none
// was malformed.
int vexa_xml_reader::check_xml_header_string(const char* line) {
  if (!word_equals(line, "<?xml")) {
    header_warning("missing opening '<?xml' tag.");
    return 0;
  }
  const char* p = line + strlen("<?xml");
  int got_version = 0;
  int got_encoding = 0;
  for (;;) {
    p = skip_blanks(p);
    // A missing '?>' is not an error, because the end of the line also ends the loop.
    if (!*p || strncmp(p, "?>", 2) == 0) break;
    // Matched by prefix, so versionX is taken as version and then fails at the '=' check; a
    // repeated attribute is accepted.
    if (strncmp(p, "version", 7) == 0) {
      p = check_attribute(p + 7, "version");
      got_version = 1;
    } else if (strncmp(p, "encoding", 8) == 0) {
      p = check_attribute(p + 8, "encoding");
      got_encoding = 1;
    } else {
      header_warning("unknown tag found.");
      return 0;
    }
    // check_attribute has already warned.
    if (!p) return 0;
  }
  if (got_version && got_encoding) return 1;
  if (got_version) {
    header_warning("didn't get encoding.");
  } else if (got_encoding) {
    header_warning("didn't get version.");
  } else {
    header_warning("didn't get either version or encoding.");
  }
  return 0;
}
