#include <gtest/gtest.h>

#include <map>

#include "platform/clock/Culture.h"

namespace hs {
namespace {

TEST(Culture, WritesTheShortDateAndLongTime) {
  const LocalDateTime t{2009, 6, 15, 13, 45, 30};
  EXPECT_EQ(Culture("en-US").format(t), "6/15/2009 1:45:30 PM");
  EXPECT_EQ(Culture("de-DE").format(t), "15.06.2009 13:45:30");
  EXPECT_EQ(Culture("ja-JP").format(t), "2009/06/15 13:45:30");
}

TEST(Culture, ReadsBackWhatItWrote) {
  const LocalDateTime times[] = {{2009, 6, 15, 13, 45, 30}, {2026, 12, 24, 0, 0, 0}, {2031, 1, 2, 23, 59, 59},
                                 {2026, 12, 24, 12, 5, 9}};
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
  for (const char* junk : {"", "   ", "yesterday", "13/45/2026 1:00:00 PM", "6/15/2009 1:45:30 PM trailing"})
    EXPECT_FALSE(Culture("en-US").parse(junk)) << junk;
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
