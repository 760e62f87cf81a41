/*
 * Follows a date's text from choosing a culture name out of environment values, through writing a
 * LocalDateTime with Culture::format, to reading it back with Culture::parse. SupportedClock
 * stands before that path: it passes on another clock's time but holds it between kEarliest and
 * kLatest, the same two ends the round trip uses. Texts are also read under a different culture
 * than the one that wrote them, where a swapped day and month is accepted but no third result is.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/clock/Culture.h"
#include "platform/clock/SettableClock.h"
#include "platform/clock/SupportedClock.h"
#include "platform/log/Log.h"

namespace hs {
namespace {

TEST(Culture, WritesTheShortDateAndLongTime) {
  const LocalDateTime t{2009, 6, 15, 13, 45, 30};
  EXPECT_EQ(Culture("en-US").format(t), "6/15/2009 1:45:30 PM");
  EXPECT_EQ(Culture("de-DE").format(t), "15.06.2009 13:45:30");
  EXPECT_EQ(Culture("ja-JP").format(t), "2009/06/15 13:45:30");
}

TEST(Culture, ReadsBackWhatItWrote) {
  // Times where a format can lose something: midnight and 12:05 are both hour 12 on a twelve-hour
  // clock and differ just by the AM/PM mark, and the year 999 has fewer than four digits.
  const LocalDateTime times[] = {{2009, 6, 15, 13, 45, 30}, {2026, 12, 24, 0, 0, 0}, {2031, 1, 2, 23, 59, 59},
                                 {2026, 12, 24, 12, 5, 9}, SupportedClock::kEarliest, SupportedClock::kLatest,
                                 {999, 3, 4, 5, 6, 7}};
  for (const char* name : {"en-US", "de-DE", "ja-JP", "ar-EG"}) {
    Culture culture(name);
    for (const LocalDateTime& t : times) {
      std::string text = culture.format(t);
      EXPECT_EQ(culture.parse(text), t) << name << ": " << text;
    }
  }
}

// A text kept from an earlier culture either does not read or reads with day and month swapped;
// it never reads as some other time, and never crashes.
TEST(Culture, AnotherCulturesTextFailsOrSwapsDayAndMonth) {
  const LocalDateTime t{2026, 5, 7, 9, 15, 20};
  // Both numbers are at most 12, so either order is a real date: en-US writes May 7 as 5/7, which
  // en-AU reads as 5 July.
  const LocalDateTime swapped{2026, 7, 5, 9, 15, 20};
  const char* names[] = {"en-US", "de-DE", "ja-JP", "ar-EG", "en-GB", "fr-FR", "en-AU"};
  for (const char* writer : names) {
    std::string text = Culture(writer).format(t);
    for (const char* reader : names) {
      std::optional<LocalDateTime> read = Culture(reader).parse(text);
      if (read) {
        EXPECT_TRUE(*read == t || *read == swapped) << writer << " -> " << reader << ": " << read->iso();
      }
    }
  }
  EXPECT_EQ(Culture("en-GB").parse(Culture("fr-FR").format(t)), t);
  EXPECT_EQ(Culture("en-AU").parse(Culture("en-US").format(t)), swapped);
  EXPECT_FALSE(Culture("en-US").parse(Culture("de-DE").format(t)));
  // A month of 13 is refused, and so is a good date with words after it: the text has to match to
  // its end.
  for (const char* junk : {"", "   ", "yesterday", "13/45/2026 1:00:00 PM", "6/15/2009 1:45:30 PM trailing"})
    EXPECT_FALSE(Culture("en-US").parse(junk)) << junk;
}

TEST(SupportedClock, HoldsTheClockWithinTheYearsEveryCultureWritesWithOneLinePerExcursion) {
  SettableClock raw;
  Log log;
  log.setEcho(false);
  SupportedClock clock(raw, log);
  struct Case {
    LocalDateTime set, read;
    const char* line;  // the warning a step out of the range writes
  };
  const Case cases[] = {
      {{2026, 12, 24, 10, 0, 0}, {2026, 12, 24, 10, 0, 0}, nullptr},
      {{0, 6, 1, 12, 0, 0}, SupportedClock::kEarliest,
       "Clock: 0000-06-01T12:00:00 is outside the years 1 to 9999; dates are kept as 0001-01-01T00:00:00"},
      {{-700, 6, 1, 12, 0, 0}, SupportedClock::kEarliest, nullptr},  // still outside: no second line
      {{1, 1, 1, 0, 0, 0}, SupportedClock::kEarliest, nullptr},
      {{275817, 6, 1, 12, 0, 0}, SupportedClock::kLatest,
       "Clock: 275817-06-01T12:00:00 is outside the years 1 to 9999; dates are kept as 9999-12-31T23:59:59"},
      {{9999, 12, 31, 23, 59, 59}, SupportedClock::kLatest, nullptr},
  };
  // The cases share one clock, so their order matters: year -700 stays silent because year 0 was
  // already reported, and the in-range first second of year 1 ends that excursion before 275817
  // starts another.
  for (const Case& c : cases) {
    log.clear();
    raw.set(c.set);
    EXPECT_EQ(clock.now(), c.read) << c.set.iso();
    EXPECT_EQ(clock.now(), c.read) << c.set.iso();
    ASSERT_EQ(log.lines().size(), c.line ? 1u : 0u) << c.set.iso();
    if (!c.line) continue;
    EXPECT_EQ(log.lines()[0].text, c.line);
  }
}

TEST(Culture, NamesComeFromTheEnvironmentAsADesktopReadsThem) {
  using Env = std::map<std::string, std::string>;
  struct Case {
    Env env;
    std::string name;
  } cases[] = {
      {{}, "en-US"},
      {{{"LANG", "de_DE.UTF-8"}}, "de-DE"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_TIME", "ja_JP.UTF-8"}}, "ja-JP"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_TIME", "ja_JP"}, {"LC_ALL", "ar_EG.UTF-8"}}, "ar-EG"},
      {{{"LC_ALL", ""}, {"LANG", "fr_FR@euro"}}, "fr-FR"},
      {{{"LANG", "C.UTF-8"}}, "en-US"},
      {{{"LC_ALL", "POSIX"}, {"LANG", "de_DE"}}, "en-US"},
  };
  for (const Case& c : cases) {
    // An unset variable gives null, unlike one set to an empty text; the empty LC_ALL case relies
    // on LANG being used then.
    auto lookup = [&](const char* key) -> const char* {
      auto it = c.env.find(key);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(Culture::fromEnvironment(lookup), c.name);
  }
  EXPECT_TRUE(Culture::known("de-DE"));
  EXPECT_FALSE(Culture::known("qq-ZZ"));
  EXPECT_EQ(Culture("qq-ZZ").name(), "en-US");
}

}  // namespace
}  // namespace hs
