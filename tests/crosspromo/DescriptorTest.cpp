/*
 * Feeds JSON text straight to the static parsers of the two promotion handlers, with no game,
 * server or cache involved. The first test is a table of accepted and refused documents, the
 * second looks at the items inside an accepted one. A refused text gives an empty optional and an
 * error line whose prefix names the handler.
 */
#include <gtest/gtest.h>

#include "crosspromo/NativeAdsHandler.h"
#include "crosspromo/SelfCrossPromotionHandler.h"
#include "platform/log/Log.h"

namespace hs::test {
namespace {

// A bad version is forgiven, a bad shape is not. A quoted whole number counts, while a fraction, a
// word or a number too big for int32 reads as 0. The root must be an object and AppsList-Android,
// if present, an array.
TEST(Descriptor, ReadingRules) {
  struct Case {
    const char* json;
    bool parses;
    int32_t version;
    int32_t count;
  };
  const Case cases[] = {
      {R"({"Version": 3, "AppsList-Android": [{"AppTitle": "A", "IconUrl": "u", "Id": "x"}, {}]})", true, 3, 2},
      {R"({"Version": "4"})", true, 4, 0},
      {R"({"Version": 4.5})", true, 0, 0},
      {R"({"Version": "four", "Other": 1})", true, 0, 0},
      {R"({"Version": 99999999999})", true, 0, 0},
      {R"({"AppsList-Android": [{"Id": "x"}]})", true, 0, 1},
      {R"({"Version": 2, "AppsList": [{"Id": "x"}]})", true, 2, 0},
      {R"({"Version": 3, "AppsList-Android": [)", false, 0, 0},
      {R"([{"Version": 3}])", false, 0, 0},
      {R"({"Version": 3, "AppsList-Android": "none"})", false, 0, 0},
      {"", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // A log for each row, so the single line expected below comes from this row's text.
    Log log;
    log.setEcho(false);
    auto desc = SelfCrossPromotionHandler::parseResponse(c.json, log);
    ASSERT_EQ(desc.has_value(), c.parses);
    if (!c.parses) {
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_EQ(log.lines()[0].text, "SelfCrossPromo: Json parse error");
      EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
      continue;
    }
    EXPECT_EQ(desc->Version, c.version);
    EXPECT_EQ(desc->AppsCount, c.count);
    // An empty object counts as an app too: the first row has two items.
    EXPECT_EQ(desc->Items.size(), static_cast<std::size_t>(c.count));
  }
}

TEST(Descriptor, ItemsKeepDocumentOrderAndAbsentTexts) {
  Log log;
  auto desc = NativeAdsHandler::parseResponse(
      R"({"Version": 1, "AppsList-Android": [{"AppTitle": "Rally", "IconUrl": "https://x/r.png", "Id": "com.r", "Extra": 1},
                                             {"Id": "com.s"}]})",
      log);
  ASSERT_TRUE(desc);
  EXPECT_EQ(desc->Items[0].AppTitle, "Rally");
  EXPECT_EQ(desc->Items[0].IconUrl, "https://x/r.png");
  EXPECT_EQ(desc->Items[0].Id, "com.r");
  // A key left out stays nullopt, which a reader can tell from an empty text.
  EXPECT_EQ(desc->Items[1].AppTitle, std::nullopt);
  EXPECT_EQ(desc->Items[1].Id, "com.s");
  EXPECT_EQ(NativeAdsHandler::parseResponse("oops", log), std::nullopt);
  EXPECT_EQ(log.lines().back().text, "NativeAds: Json parse error");
}

}  // namespace
}  // namespace hs::test
