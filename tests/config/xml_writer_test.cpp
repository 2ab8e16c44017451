/*
 * Checks vexa_xml_writer's text through string_xml_writer, and vexa_xml_file_writer through a real
 * file. A 1 as write_tag's second argument opens a container whose children go on their own lines,
 * indented two spaces per open level. A 0 opens a leaf whose value stays on the tag's line.
 * Misused calls are logged, and the output is kept well formed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "config/vexa_xml_writer.h"
#include "tests/config/xml_test_streams.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(XmlWriter, ContainersIndentTheirChildrenAndLeavesStayOnOneLine) {
  string_xml_writer w;
  w.write_header();
  w.write_tag("list", 1);
  w.write_leaf("name", "Bob");
  w.write_leaf("size", -12);
  w.write_tag("inner", 1);
  w.write_leaf("x", 48);
  w.end_tag("inner", 1);
  w.end_tag("list", 1);
  w.write_newline();
  EXPECT_EQ(w.out,
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
            "<list>\n"
            "  <name>Bob</name>\n"
            "  <size>-12</size>\n"
            "  <inner>\n"
            "    <x>48</x>\n"
            "  </inner>\n"
            "</list>\n"
            "\n");
  EXPECT_EQ(w.depth(), 0);
}

TEST(XmlWriter, EscapesTheThreeEntitiesAndPassesEveryOtherByte) {
  string_xml_writer w;
  w.write_tag("c", 1);
  w.write_leaf("v", "a<b&c>d");
  EXPECT_EQ(w.out, "<c>\n  <v>a&lt;b&amp;c&gt;d</v>\n");

  w.out.clear();
  // write_string escapes only <, & and >; quotes, apostrophes and bytes above 127 pass straight
  // through.
  const std::string high = "M\xf6nospace \xe2\x80\x94 \"q\" 'a'";
  w.write_string(high.c_str());
  EXPECT_EQ(w.out, high);

  w.out.clear();
  // The attribute text is written after the name without any escaping, while the name itself is
  // escaped, and the indent follows from c still being open.
  w.write_tag("a<b", 0, "k=\"<raw>\"");
  EXPECT_EQ(w.out, "  <a&lt;b k=\"<raw>\">") << "attributes are written unchanged, names escaped";
}

TEST(XmlWriter, MisuseIsReportedAndTheOutputStaysReadable) {
  log_capture log(1);
  string_xml_writer w;
  // Closing with nothing open still writes a placeholder closing tag and logs a sanity error.
  w.end_tag(nullptr, 1);
  EXPECT_EQ(w.out, "</_BOGUS_ENDING_TAG_>\n");
  EXPECT_TRUE(log.contains("vexa_xml.sanity Error in vexa_xml_writer::end_tag(), tag stack empty.\n"));

  string_xml_writer w2;
  w2.write_tag("open", 0);
  w2.write_value("v");
  w2.write_tag("outer", 1);
  // Closing "other" while outer is open logs a warning, but outer's name is what gets written, so
  // the nesting stays balanced.
  w2.end_tag("other", 0);
  EXPECT_EQ(w2.out, "<open>v</open>\n<outer>\n</outer>\n") << "the popped name is written";
  EXPECT_TRUE(log.contains("vexa_xml.perr Warning in vexa_xml_writer::end_tag(), tried to close wrong tag.\n"));

  log.clear();
  string_xml_writer w3;
  // A null tag writes nothing and pushes nothing, so the depth stays 0.
  w3.write_tag(nullptr, 1);
  w3.write_string(nullptr);
  EXPECT_EQ(w3.out, "");
  EXPECT_EQ(w3.depth(), 0);
  EXPECT_TRUE(log.contains("Error in vexa_xml_writer::write_tag(), NULL tag.\n"));
  EXPECT_TRUE(log.contains("Error in vexa_xml_writer::write_string(), NULL data.\n"));
}

TEST(XmlFileWriter, WritesToTheCallersStreamAndSurvivesNone) {
  temp_dir dir;
  const std::string path = dir.file("out.xml");
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  {
    // The writer is destroyed at the closing brace. Writing to f after that shows the stream was
    // left open, and the file shows the & in the value escaped.
    vexa_xml_file_writer w(f);
    w.write_tag("a", 0);
    w.write_value("x&y");
  }
  EXPECT_EQ(fputs("after", f), 1) << "the writer must not close the stream";
  fclose(f);
  EXPECT_EQ(read_file(path), "<a>x&amp;y</a>\nafter");

  log_capture log(1);
  vexa_xml_file_writer none(nullptr);
  // Writing through a writer with a null handle must not crash; the error was already logged by
  // the constructor.
  none.write_leaf("a", 1);
  EXPECT_TRUE(log.contains("vexa_xml.hardfail Error in vexa_xml_file_writer::vexa_xml_file_writer(), NULL file handle.\n"));
}

}  // namespace
