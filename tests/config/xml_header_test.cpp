/*
 * Checks vexa_xml_reader::check_xml_header_string against a table of header lines: each line's
 * return value is compared, and a log captured at level 1 must hold exactly the expected warning,
 * or nothing when the line is accepted. The cases show that '<?xml' must open the line, in lower
 * or upper case. Version and encoding may come in either order, with spaces or a tab around them,
 * and both need double quotes. The closing '?>' is not required, and an extra attribute such as
 * standalone is refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/vexa_xml_reader.h"
#include "tests/support/log_capture.h"

namespace {

struct header_case {
  const char* line;
  int result;
  const char* warning;  // after "Warning in vexa_xml_reader::check_xml_header_string(), "
};

TEST(XmlHeader, NeedsTheDeclarationWithQuotedVersionAndEncoding) {
  const header_case cases[] = {
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", 1, nullptr},
      {"<?xml encoding=\"UTF-8\" version=\"1.1\"?>", 1, nullptr},
      {"<?XML version = \"1.0\"\tencoding= \"x\" ?>", 1, nullptr},
      {" <?xml version=\"1.0\" encoding=\"x\"?>", 0, "missing opening '<?xml' tag."},
      {"<?xml version=\"1.0\" encoding=\"x\"", 1, nullptr},
      {"<?xml version=\"1.0\"?>", 0, "didn't get encoding."},
      {"<?xml encoding=\"x\"?>", 0, "didn't get version."},
      {"<?xml ?>", 0, "didn't get either version or encoding."},
      {"<?xml", 0, "didn't get either version or encoding."},
      {"<config>", 0, "missing opening '<?xml' tag."},
      {"", 0, "missing opening '<?xml' tag."},
      {"<?xml version \"1.0\" encoding=\"x\"?>", 0, "'version' tag found, but no version."},
      {"<?xml version=1.0 encoding=\"x\"?>", 0, "'version' tag found, but no opening version quote."},
      {"<?xml encoding=\"x\" version=\"1.0", 0, "'version' tag found, but no closing version quote."},
      {"<?xml version=\"1\" encoding?>", 0, "'encoding' tag found, but no encoding."},
      {"<?xml version=\"1\" encoding='x'?>", 0, "'encoding' tag found, but no opening encoding quote."},
      {"<?xml version=\"1\" encoding=\"x?>", 0, "'encoding' tag found, but no closing encoding quote."},
      {"<?xml version=\"1\" standalone=\"yes\" encoding=\"x\"?>", 0, "unknown tag found."},
  };
  for (const auto& c : cases) {
    log_capture log(1);
    EXPECT_EQ(vexa_xml_reader::check_xml_header_string(c.line), c.result) << c.line;
    // A null warning marks an accepted line, and for those any log output at all counts as a
    // failure.
    if (c.warning) {
      // The whole log is compared, so the channel prefix, the function name and the trailing
      // newline are all part of what each case expects.
      EXPECT_EQ(log.text(), std::string("vexa_xml.pwarn Warning in vexa_xml_reader::check_xml_header_string(), ") +
                                c.warning + "\n")
          << c.line;
    } else {
      EXPECT_EQ(log.text(), "") << c.line;
    }
  }
}

}  // namespace
