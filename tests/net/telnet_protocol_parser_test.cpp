/*
 * Drives telnet_protocol_parser with blocks of bytes and checks what it reports to a recording
 * window: runs of text, tags, bells, and hiding or showing the input. In tagged mode a semicolon
 * followed by t gives a bare tag, s a start tag whose data runs to the matching e end tag, and a
 * second semicolon a literal one; in plain mode semicolons are ordinary text. Parser state carries
 * across calls, so a tag or telnet command split between blocks completes in a later one, and
 * reset() drops whatever is half read.
 */
#include "net/telnet_protocol_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/log_capture.h"
#include "tests/support/recording_window.h"

namespace {

using events = std::vector<std::string>;

// Feeds each block as one call and returns what the window saw, without the
// begin/end marks that frame every call.
events parse(const std::vector<std::string>& blocks, bool tagged, telnet_protocol_parser* parser = nullptr) {
  // When a parser is passed in, its state carries across calls to parse, which the mode and reset
  // tests rely on; otherwise a fresh parser is used for this call alone.
  telnet_protocol_parser own;
  telnet_protocol_parser& p = parser ? *parser : own;
  recording_window window;
  for (const auto& block : blocks) {
    p.process_tagged_rx_text(window, block.data(), static_cast<int>(block.size()), tagged);
  }
  events seen;
  // Every call to process_tagged_rx_text is framed by begin and end, so dropping those leaves only
  // the content events, in order.
  for (const auto& e : window.events) {
    if (e != "begin" && e != "end") seen.push_back(e);
  }
  return seen;
}

std::string repeat(char c, size_t n) { return std::string(n, c); }

// A literal with embedded NUL bytes, whole.
template <size_t N>
std::string bytes(const char (&literal)[N]) {
  // N counts the literal's terminating NUL, so N - 1 keeps every byte including embedded NULs,
  // which building from a plain const char* would cut off at the first one.
  return std::string(literal, N - 1);
}

// A tag event reads tag:name|data|length, for example tag:foo|12 34|5 for five bytes of data.
struct parse_case {
  const char* name;
  std::vector<std::string> blocks;
  bool tagged;
  events expected;
  const char* logged;  // a warning that must appear; null: nothing logged
};

TEST(TelnetProtocolParser, DeliversTextTagsAndTelnetActions) {
  // 63 characters is the longest tag name kept; one more discards the name and logs a warning.
  const std::string name63 = repeat('n', 63);
  // The length is counted after carriage returns are dropped from the data: 1\r\n2 becomes 1\n2,
  // three bytes.
  const parse_case cases[] = {
      {"literal semicolon, tagged", {"a;;b"}, true, {"text:a", "text:;b"}, nullptr},
      {"semicolons are text in plain mode", {"a;;b"}, false, {"text:a;;b"}, nullptr},
      {"bare tag", {";tfoo;"}, true, {"tag:foo||0"}, nullptr},
      {"tag with data", {"x;sfoo;12 34;efoo;y"}, true, {"text:x", "tag:foo|12 34|5", "text:y"}, nullptr},
      {"mismatched end tag still delivers",
       {";sfoo;x;ebar;"},
       true,
       {"tag:foo|x|1"},
       "Warning telnet_protocol_parser::process_tagged_rx_text(), tve tag 'bar' does not match tvs tag 'foo'.\n"},
      {"tag split over blocks arrives once, whole", {";sfo", "o;1;efoo;"}, true, {"tag:foo|1|1"}, nullptr},
      {"CR dropped in tag data, kept in text", {"a\r\n;sfoo;1\r\n2;efoo;"}, true, {"text:a\r\n", "tag:foo|1\n2|3"},
       nullptr},
      {"name of 63 characters is kept", {";t" + name63 + ";"}, true, {"tag:" + name63 + "||0"}, nullptr},
      {"a 64th name character discards the name",
       {";t" + name63 + "x;z"},
       true,
       {"text:;z"},
       "Warning in telnet_protocol_parser::process_tagged_rx_text(), tvt tag '"},
      {"start tag name too long",
       {";s" + name63 + "xy"},
       true,
       {"text:y"},
       "Warning in telnet_protocol_parser::process_tagged_rx_text(), tvs tag '"},
      {"end tag name too long",
       {";sa;1;e" + name63 + "xq"},
       true,
       {"tag:a|1|1", "text:q"},
       "Warning in telnet_protocol_parser::process_tagged_rx_text(), tve tag '"},
      {"DONT ECHO hides the input", {"ab\xff\xfe\x01" "cd"}, false, {"text:ab", "hide", "text:cd"}, nullptr},
      {"DO ECHO shows it", {"\xff\xfd\x01"}, false, {"show"}, nullptr},
      {"WILL and WONT ECHO change nothing", {"\xff\xfb\x01\xff\xfc\x01"}, false, {}, nullptr},
      {"other options change nothing", {"\xff\xfe\x03z"}, false, {"text:z"}, nullptr},
      {"IAC IAC displays nothing", {"a\xff\xff" "b"}, false, {"text:a", "text:b"}, nullptr},
      {"subnegotiation bytes after the first command byte are text",
       {"\xff\xfa\x18\x01\xff\xf0"},
       false,
       {"text:\x18\x01"},
       nullptr},
      {"telnet command split over blocks", {"\xff", "\xfe", "\x01"}, false, {"hide"}, nullptr},
      {"bell rings, bell and NUL never displayed", {bytes("a\x07" "b\0c")}, false, {"bell", "text:abc"}, nullptr},
      {"unknown tag letter shows as text",
       {"1;x2"},
       true,
       {"text:1", "text:;x2"},
       "Warning in telnet_protocol_parser::process_tagged_rx_text(), semicolon found?\nCurrent string data ->1;x2<-\n"},
      {"a bell, NUL or telnet command after ';' keeps its meaning",
       {bytes("1;\x07;\0;\xff\xfe\x01")},
       true,
       {"text:1", "bell", "text:;", "text:;", "text:;", "hide"},
       "semicolon found?\n"},
      {"IAC and NUL are literal inside tag data",
       {bytes(";sfoo;\xff\0z;efoo;")},
       true,
       {bytes("tag:foo|\xff\0z|3")},
       nullptr},
      {"a second start tag before the end tag",
       {";sfoo;1;sbar;2;ebar;"},
       true,
       {"tag:foo|1|1", "tag:bar|2|1"},
       "Warning in telnet_protocol_parser::process_tagged_rx_text(), double start tags?  Previous was 'foo'.\n"},
      {"end tag without start tag",
       {";ebar;x"},
       true,
       {"text:x"},
       "Warning in telnet_protocol_parser::process_tagged_rx_text(), end tag '' without start tag.\n"},
  };
  // A fresh log_capture for each case, so each case's warning, or its silence, is checked alone;
  // logged is matched with contains, so a fragment of the message is enough.
  for (const auto& c : cases) {
    log_capture log(2);
    EXPECT_EQ(parse(c.blocks, c.tagged), c.expected) << c.name;
    if (c.logged) {
      EXPECT_TRUE(log.contains(c.logged)) << c.name << "\n" << log.text();
    } else {
      EXPECT_EQ(log.text(), "") << c.name;
    }
  }
}

// Whether a call is tagged is decided per call, while the tag state persists: a start tag begun in
// tagged mode swallows the bytes of a plain block and is still in kStartTagName afterwards, so the
// next tagged block completes its name as foo.
TEST(TelnetProtocolParser, ModeFollowsEachCallAndTagStatesSurviveAPlainBlock) {
  telnet_protocol_parser parser;
  EXPECT_EQ(parse({";sfo"}, true, &parser), events{});
  EXPECT_EQ(parse({"xyz;"}, false, &parser), events{}) << "bytes inside a tag are dropped in plain mode";
  EXPECT_EQ(parser.state(), telnet_protocol_parser::kStartTagName);
  EXPECT_EQ(parse({"o;1;efoo;"}, true, &parser), events{"tag:foo|1|1"});
}

// After reset the cut start tag is gone, so the unfinished ;efoo gives no event; a lone IAC is
// forgotten too, so the bytes that would have completed the command come out as text.
TEST(TelnetProtocolParser, ResetForgetsATagCutByADroppedConnection) {
  telnet_protocol_parser parser;
  parse({"hello;sgro"}, true, &parser);
  parser.reset();
  EXPECT_EQ(parse({"welcome back;efoo"}, true, &parser), (events{"text:welcome back"}));
  parser.reset();
  EXPECT_EQ(parse({"\xff"}, false, &parser), events{});
  parser.reset();
  EXPECT_EQ(parse({"\xfe\x01"}, false, &parser), events{"text:\xfe\x01"}) << "a command cut by the reset is gone";
}

// 14999 bytes of data are delivered whole; the 15000th discards the tag with a warning and the
// parser goes back to text, so only tail is shown.
TEST(TelnetProtocolParser, LongDataLimits) {
  {
    log_capture log(2);
    const std::string data(14999, 'd');
    EXPECT_EQ(parse({";sbig;" + data + ";ebig;"}, true), events{"tag:big|" + data + "|14999"});
    EXPECT_EQ(log.text(), "");
  }
  {
    log_capture log(2);
    // The 15000th data character discards the tag; what follows is text.
    EXPECT_EQ(parse({";sbig;" + repeat('d', 15000) + "tail"}, true), events{"text:tail"});
    EXPECT_TRUE(log.contains("tagged data was too long, discarding.\n"));
  }
}

// The a's come out as one run of 10000, and the bell event is reported before the five b's even
// though they come first in the block. received counts 10005, the text bytes without the bell, and
// an empty tagged call still produces its begin and end.
TEST(TelnetProtocolParser, TextGoesOutInRunsAndEveryCallIsFramed) {
  telnet_protocol_parser parser;
  recording_window window;
  const std::string block = repeat('a', 10000) + repeat('b', 5) + "\x07";
  parser.process_tagged_rx_text(window, block.data(), static_cast<int>(block.size()), false);
  parser.process_tagged_rx_text(window, "", 0, true);
  const events expected = {"begin", "text:" + repeat('a', 10000), "bell", "text:bbbbb", "end", "begin", "end"};
  EXPECT_EQ(window.events, expected);
  EXPECT_EQ(window.received.size(), 10005u);
}

}  // namespace
