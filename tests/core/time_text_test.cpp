/*
 * Tests format_ctime, which appends the ctime text for a time value to a string buffer without its
 * line end, and appends "ctime_s() failed" when the value cannot be converted. utc_zone pins TZ to
 * UTC so the expected texts do not depend on the machine's zone, and puts back the old setting
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "core/vexa_string_buffer.h"
#include "core/vexa_time_text.h"

namespace {

// Pins the local time zone to UTC for the life of the object.
class utc_zone {
 public:
  utc_zone() {
    const char* tz = std::getenv("TZ");
    // Keeps "unset" apart from "set", so the destructor removes TZ rather than setting it to
    // something else.
    had_tz_ = tz != nullptr;
    if (tz) old_tz_ = tz;
    setenv("TZ", "UTC", 1);
    // tzset makes the C library reread TZ; without it the change may not affect conversions.
    tzset();
  }
  ~utc_zone() {
    if (had_tz_) {
      setenv("TZ", old_tz_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool had_tz_ = false;
  std::string old_tz_;
};

TEST(FormatCtime, AppendsTheCtimeTextWithoutItsLineEnd) {
  utc_zone utc;
  struct ctime_case {
    int64_t t;
    const char* text;
  };
  // 4102444800 s is 47482 days after 1970, the start of 2100; INT64_MAX is far past any year the
  // conversion handles.
  const ctime_case cases[] = {
      {0, "Thu Jan  1 00:00:00 1970"},
      {-1, "Wed Dec 31 23:59:59 1969"},
      {4102444800LL, "Fri Jan  1 00:00:00 2100"},
      {INT64_MAX, "ctime_s() failed"},
  };
  for (const auto& c : cases) {
    vexa_string_buffer text;
    text.append("at ");
    // The text follows the "at " already in the buffer, showing format_ctime appends rather than
    // replaces.
    format_ctime(c.t, text);
    EXPECT_EQ(std::string(text.text()), std::string("at ") + c.text) << c.t;
  }
}

}  // namespace
