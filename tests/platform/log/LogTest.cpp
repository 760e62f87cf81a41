/*
 * Checks how logValue prepares text for a log line: control characters, backslashes and invalid
 * UTF-8 become visible escapes, valid text passes unchanged, and long values are cut with an
 * ellipsis.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/log/Log.h"

namespace hs::test {
namespace {

TEST(LogValue, EscapesWhatCouldForgeALineOrSteerTheTerminal) {
  struct Case {
    std::string value, quoted;
  };
  // The NUL row passes its length, 3 + 1 + 4 = 8, because a plain literal would end at the NUL.
  // The C1 row splits its literal so that the 2 is not read as another hex digit.
  const Case cases[] = {
      {"12/24/2026 10:00:00 AM", "12/24/2026 10:00:00 AM"},
      {"Bull Run: Straßen 🐂", "Bull Run: Straßen 🐂"},
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {"\x1b[31mred", "\\x1b[31mred"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"del\x7f", "del\\x7f"},
      {"back\\slash", "back\\\\slash"},
      {"c1 \xc2\x9b" "2J", "c1 \\u009b2J"},
      {"bad \xff\xc3 utf8", "bad \\xff\\xc3 utf8"},
      {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
  };
  for (const Case& c : cases) EXPECT_EQ(logValue(c.value), c.quoted) << c.quoted;
}

TEST(LogValue, CutsAtTheLimitOnACharacterBoundary) {
  EXPECT_EQ(logValue(std::string(100000, 'x')), std::string(kLogValueLimit, 'x') + "…");
  EXPECT_EQ(logValue(std::string(kLogValueLimit, 'x')), std::string(kLogValueLimit, 'x'));
  // A two-byte letter that would cross the limit is left out whole, and so is an escape.
  EXPECT_EQ(logValue("abcé", 4), "abc…");
  // The escape needs two characters, and 3 + 2 exceeds 4.
  EXPECT_EQ(logValue("abc\n", 4), "abc…");
  EXPECT_EQ(logValue("", 4), "");
}

}  // namespace
}  // namespace hs::test
