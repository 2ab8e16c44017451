// What of a line is said: printable text, blanks run together, and nothing
// at all for a line without a letter or digit.
#include "speech/speech_text.h"

#include <gtest/gtest.h>

namespace {

TEST(SpeakableText, KeepsWhatCanBeSaidAndDropsTheRest) {
  struct text_case {
    const char* line;
    const char* spoken;
  };
  const text_case cases[] = {
      {"The Square", "The Square"},
      {"  Exits:\tnorth  south  ", "Exits: north south"},
      {"a\x1b" "b\r\n", "a b"},
      {"", ""},
      {"     ", ""},
      {"-------------------------------------", ""},
      {"=-=-=-=-=-=-=-=-=", ""},
      {">", ""},
      {"> 3", "> 3"},
      {"<100hp 20m>", "<100hp 20m>"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
      {"\xc3\xa9", "\xc3\xa9"},
      {"bad \xff byte", "bad . byte"},
      {"\xe2\x94\x80\xe2\x94\x80", ""},
      {"\xc3\x97", ""},
  };
  for (const text_case& c : cases) EXPECT_EQ(speakable_text(c.line), c.spoken) << "'" << c.line << "'";
}

}  // namespace
