/*
 * Drives vexa_xml_reader over in-memory input from string_xml_reader to pin down its pull-style
 * protocol. read_tag returns 1 with the next opening tag's name, and 0 when a closing tag ends the
 * current container or the input runs out. read_data reads a leaf's value and consumes its closing
 * tag, and skip_data discards a whole element. depth() follows the stack of open tags, and the
 * tests check it after good, refused and corrupt values. Warnings are checked through log_capture,
 * and position() shows that misused calls read no input.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "config/vexa_xml_reader.h"
#include "tests/config/xml_test_streams.h"
#include "tests/support/log_capture.h"

namespace {

TEST(XmlReader, ReadsTagsAndValuesDecodingEntitiesAndBalancesTheStack) {
  // Each read_tag goes one level down, so after list and name the depth is 2. The &amp;, &lt; and
  // &gt; in the value come back as single characters.
  string_xml_reader r("<list>\n  <name>a&amp;b&lt;c&gt;d</name>\n  <n>-12</n>\n</list>\n");
  char buf[100];
  int n = 0;
  ASSERT_EQ(r.read_tag(buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "list");
  ASSERT_EQ(r.read_tag(buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "name");
  EXPECT_EQ(r.depth(), 2);
  ASSERT_EQ(r.read_data(buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "a&b<c>d");
  EXPECT_EQ(r.depth(), 1) << "the closing tag is consumed with the value";
  ASSERT_EQ(r.read_tag(buf, sizeof buf), 1);
  // The int overload parses "-12" and pops n just as the string overload popped name.
  ASSERT_EQ(r.read_data(&n), 1);
  EXPECT_EQ(n, -12);
  // Meeting "</list>" returns 0 instead of a tag, which is what stops a caller's loop over a
  // container's children; it also pops list, so the depth is back to 0.
  EXPECT_EQ(r.read_tag(buf, sizeof buf), 0) << "the container's closing tag ends its loop";
  EXPECT_EQ(r.depth(), 0);
  EXPECT_EQ(r.read_tag(buf, sizeof buf), 0) << "end of input";
}

// One integer value, what read_data(int*) returns for it, and whether the non-number warning must
// appear.
struct int_case {
  const char* content;
  int result;
  int value;  // what the destination holds afterwards (starts at 77)
  bool warns;
};

TEST(XmlReader, IntegerValuesMustBeWholeNumbersAndAlwaysConsumeTheClosingTag) {
  // Only an optional sign followed by digits is taken. Junk before or after the digits, a leading
  // space, an empty value or a lone sign all return 0 and leave 77 in place. Digits out of range
  // clamp to INT_MAX or INT_MIN and still count as success.
  const int_case cases[] = {
      {"12", 1, 12, false},
      {"-7", 1, -7, false},
      {"+3", 1, 3, false},
      {"0", 1, 0, false},
      {"12x", 0, 77, true},
      {"x12", 0, 77, true},
      {"", 0, 77, true},
      {" 5", 0, 77, true},
      {"-", 0, 77, true},
      {"99999999999999999999", 1, INT_MAX, false},
      {"-99999999999999999999", 1, INT_MIN, false},
      {"1\t2", 0, 77, false},  // a control byte refuses the value without a number warning
  };
  for (const auto& c : cases) {
    log_capture log(1);
    // The sibling next after v is there to show that, whatever the outcome, v's closing tag is
    // consumed and the reader is still inside p.
    string_xml_reader r(std::string("<p><v>") + c.content + "</v><next>5</next></p>");
    char tag[100];
    int value = 77;
    ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
    ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
    EXPECT_EQ(r.read_data(&value), c.result) << c.content;
    EXPECT_EQ(value, c.value) << c.content;
    // The expected message is built from the case's own content, so the quoted value is checked
    // along with the wording.
    EXPECT_EQ(log.contains(std::string("Warning in vexa_xml_reader::read_data(int) - got non-number'") + c.content +
                           "'."),
              c.warns)
        << c.content << "\n" << log.text();
    // Depth 1 means only p is still open: v was popped on success and on refusal alike.
    EXPECT_EQ(r.depth(), 1) << c.content;
    ASSERT_EQ(r.read_tag(tag, sizeof tag), 1) << "the sibling is still read inside the parent: " << c.content;
    EXPECT_STREQ(tag, "next");
  }
}

// A value longer than the destination is cut to size - 1 bytes plus the terminator, so 8 bytes
// hold seven x's. The other 4993 bytes are read and dropped up to "</a>", and b is still found
// after them.
TEST(XmlReader, LongValuesAreCutAndTheRestSkippedUpToTheClosingTag) {
  const std::string big(5000, 'x');
  string_xml_reader r("<a>" + big + "</a><b>ok</b>");
  char tag[100];
  char value[8];
  ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
  ASSERT_EQ(r.read_data(value, sizeof value), 1);
  EXPECT_STREQ(value, "xxxxxxx");
  // Depth 0 confirms that a's closing tag was consumed even though most of its value was thrown
  // away.
  EXPECT_EQ(r.depth(), 0);
  ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
  EXPECT_STREQ(tag, "b");
}

// A value with bytes above 127 is what the writer writes for a non-ASCII font
// face or popup name; a value with a control byte is refused on its own,
// and neither may end the element it stands in.
TEST(XmlReader, HighBytesAreReadAndARefusedValueLeavesItsParentReading) {
  struct value_case {
    std::string content;
    int result;
  };
  // Bytes above 127 come back unchanged. A tab, a newline, a NUL or a DEL byte makes read_data
  // return 0 and leaves an empty string. The NUL case is given an explicit length of 8 so that the
  // bytes after the NUL stay in the value.
  const value_case cases[] = {
      {"M\xf6nospace 9", 1},
      {"\xe2\x80\x94 dash", 1},
      {"tab\there", 0},
      {"line\nend", 0},
      {std::string("nul\0byte", 8), 0},
      {"del\x7f", 0},
  };
  for (const auto& c : cases) {
    // The size sibling shows that a refused value still leaves config open. The final read_tag
    // returning 0 shows that config's own closing tag is what ends the loop.
    string_xml_reader r("<config>\n  <font>" + c.content + "</font>\n  <size>9</size>\n</config>\n");
    char tag[100];
    char value[100];
    int size = 0;
    ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
    ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
    EXPECT_EQ(r.read_data(value, sizeof value), c.result);
    EXPECT_EQ(std::string(value), c.result ? c.content : "");
    ASSERT_EQ(r.read_tag(tag, sizeof tag), 1) << "the next setting belongs to the same element";
    EXPECT_STREQ(tag, "size");
    EXPECT_EQ(r.read_data(&size), 1);
    EXPECT_EQ(size, 9);
    EXPECT_EQ(r.read_tag(tag, sizeof tag), 0);
    EXPECT_EQ(r.depth(), 0);
  }
}

TEST(XmlReader, SkipDataConsumesNestedElementsCommentsAndControlBytes) {
  log_capture log(1);
  // skip_data on unknown must pass over plain text, two nested levels, a comment and a tag name
  // that contains a tab. It stops right after "</unknown>", which leaves only top open.
  string_xml_reader r(
      "<top><unknown>text<inner><deeper>1</deeper><!-- a comment --></inner>"
      "<odd\tname>x</odd\tname></unknown><known>2</known></top>");
  char tag[100];
  int value = 0;
  ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
  ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
  ASSERT_STREQ(tag, "unknown");
  r.skip_data();
  EXPECT_EQ(r.depth(), 1);
  ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
  EXPECT_STREQ(tag, "known");
  EXPECT_EQ(r.read_data(&value), 1);
  EXPECT_EQ(value, 2);
  EXPECT_EQ(r.read_tag(tag, sizeof tag), 0);
  // No warning is logged, so bytes that read_data would refuse are passed over silently while
  // skipping.
  EXPECT_EQ(log.text(), "");
}

TEST(XmlReader, DeclarationsAndCommentsBetweenTagsAreNotElements) {
  // read_tag passes over the declaration and the comment, so the first name it returns is a.
  string_xml_reader r("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!-- saved -->\n<a>1</a>");
  char tag[100];
  ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
  EXPECT_STREQ(tag, "a");
}

struct corruption_case {
  const char* input;
  const char* warning;
};

TEST(XmlReader, CorruptionIsReportedAndNeverLoops) {
  // Each input is damaged in one way: the last bracket is missing, the closing name differs, a '<'
  // appears inside a tag, a '>' appears inside a value, or an entity other than the three known
  // ones is used.
  const corruption_case cases[] = {
      {"<a>1</a", "Warning in vexa_xml_reader::read_block(), file corruption - got EOF before trailing bracket."},
      {"<a>1</b>", "Warning in vexa_xml_reader::pop_stack_entry() - popped tag 'b' did not match expected tag 'a'."},
      {"<a>1</a<b>", "Warning in vexa_xml_reader::read_block(), got second open bracket?"},
      {"<a>1>2</a>", "Warning in vexa_xml_reader::read_block(), got second closing bracket?"},
      {"<a>x &nbsp; y</a>", "Warning in vexa_xml_reader::compact_string(), unknown '&' conversion found?"},
  };
  for (const auto& c : cases) {
    log_capture log(1);
    string_xml_reader r(c.input);
    char tag[100];
    char value[100];
    ASSERT_EQ(r.read_tag(tag, sizeof tag), 1) << c.input;
    r.read_data(value, sizeof value);
    while (r.read_tag(tag, sizeof tag)) r.skip_data();
    EXPECT_TRUE(log.contains(std::string("vexa_xml.perr ") + c.warning)) << c.input << "\n" << log.text();
  }
}

TEST(XmlReader, SkipAndCallMisuseAreReported) {
  struct misuse_case {
    const char* name;
    int (*call)(vexa_xml_reader&);
    const char* error;
  };
  // Null destinations, sizes of 0 and -1, and skip_data before any tag has been read are each
  // answered with 0 and a sanity error.
  const misuse_case cases[] = {
      {"tag null", [](vexa_xml_reader& r) { return r.read_tag(nullptr, 10); },
       "Error in vexa_xml_reader::read_tag(), NULL dest?"},
      {"tag size", [](vexa_xml_reader& r) { char b[1]; return r.read_tag(b, 0); },
       "Error in vexa_xml_reader::read_tag(), dest is too small?"},
      {"data null", [](vexa_xml_reader& r) { return r.read_data(nullptr, 10); },
       "Error in vexa_xml_reader::read_data(char[]), NULL dest?"},
      {"data size", [](vexa_xml_reader& r) { char b[1]; return r.read_data(b, -1); },
       "Error in vexa_xml_reader::read_data(char[]), dest is too small?"},
      {"int null", [](vexa_xml_reader& r) { return r.read_data(static_cast<int*>(nullptr)); },
       "Error in vexa_xml_reader::read_data(int), NULL dest?"},
      {"skip empty", [](vexa_xml_reader& r) { r.skip_data(); return 0; },
       "Error in vexa_xml_reader::skip_data() - you must read at least the opening tag before skipping data."},
  };
  for (const auto& c : cases) {
    log_capture log(1);
    string_xml_reader r("<a>1</a>");
    EXPECT_EQ(c.call(r), 0) << c.name;
    EXPECT_TRUE(log.contains(std::string("vexa_xml.sanity ") + c.error)) << c.name;
    // position() counts the bytes handed to the reader, so 0 shows that each check happens before
    // anything is read.
    EXPECT_EQ(r.position(), 0u) << c.name << ": misuse must not consume input";
  }

  log_capture log(1);
  // The input ends while a is still open, so skip_data runs out of bytes before it finds a's
  // closing tag.
  string_xml_reader cut("<a><b>1</b>");
  char tag[10];
  ASSERT_EQ(cut.read_tag(tag, sizeof tag), 1);
  cut.skip_data();
  EXPECT_TRUE(log.contains("Warning in vexa_xml_reader::skip_data() - unable to read chunk?"));
  // The stray '>' in a's content is reported by skip_chunk during the skip.
  string_xml_reader stray("<a>x>y");
  ASSERT_EQ(stray.read_tag(tag, sizeof tag), 1);
  stray.skip_data();
  EXPECT_TRUE(log.contains("Warning in vexa_xml_reader::skip_chunk(), got closing bracket?"));
}

// Every byte from 32 to 255 except 127, 223 in all, goes through the writer and back. The reader
// must undo the writer's escapes and pass every other byte unchanged. Even with the longer escapes
// the value fits in 400 bytes.
TEST(XmlWriterReader, EveryPrintableAndHighByteRoundTrips) {
  std::string all;
  for (int c = 32; c < 256; ++c) {
    if (c != 127) all += static_cast<char>(c);
  }
  string_xml_writer w;
  w.write_leaf("v", all.c_str());
  string_xml_reader r(w.out);
  char tag[10];
  char value[400];
  ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
  ASSERT_EQ(r.read_data(value, sizeof value), 1);
  EXPECT_EQ(std::string(value), all);
}

// The reader takes the caller's stream but does not close it: once the reader is gone the stream
// still works and sits at end of input. A null handle logs a hardfail error at construction, and
// read_tag then answers 0.
TEST(XmlFileReader, ReadsTheCallersStreamAndSurvivesNone) {
  char bytes[] = "<a>7</a>";
  // The length excludes the array's terminator, so the reader sees exactly "<a>7</a>".
  FILE* f = fmemopen(bytes, sizeof bytes - 1, "rb");
  ASSERT_NE(f, nullptr);
  {
    vexa_xml_file_reader r(f);
    char tag[10];
    int n = 0;
    ASSERT_EQ(r.read_tag(tag, sizeof tag), 1);
    ASSERT_EQ(r.read_data(&n), 1);
    EXPECT_EQ(n, 7);
  }
  EXPECT_EQ(fgetc(f), EOF) << "stream still open after the reader went";
  fclose(f);

  log_capture log(1);
  vexa_xml_file_reader none(nullptr);
  char tag[10];
  EXPECT_EQ(none.read_tag(tag, sizeof tag), 0);
  EXPECT_TRUE(log.contains("vexa_xml.hardfail Error in vexa_xml_file_reader::vexa_xml_file_reader(), NULL file handle."));
}

}  // namespace
