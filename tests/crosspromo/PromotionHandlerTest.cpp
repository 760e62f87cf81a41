/*
 * Plays whole promotion scenes against a local server and compares the files left in the cache,
 * the lines in the log and what the scene shows or opens. A test typically fills the cache or the
 * server, calls run() and settle(), and then reads the results; where the moment matters it steps
 * single frames instead. The Channels suite runs for both handler classes, which follow the same
 * rules with different file names and log prefixes. The connectivity logger at the end is tested
 * in the same fixture, but counts frames and needs no list.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>

#include "crosspromo/NativeAdsHandler.h"
#include "crosspromo/PromoFixture.h"
#include "crosspromo/SelfCrossPromotionHandler.h"
#include "crosspromo/test.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hs::test {
namespace {

// Three pictures of one size with different bytes, so comparing a cached icon's file tells which
// download it came from.
const std::string kRed = pngOf(4, 4, 200, 30, 30);
const std::string kGreen = pngOf(4, 4, 30, 200, 30);
const std::string kBlue = pngOf(4, 4, 30, 30, 200);

// Gives lines.size() for a line that is absent, so "not equal to size()" below means that the line
// was written.
std::size_t indexOf(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

class Channels : public ::testing::TestWithParam<const Channel*> {};
INSTANTIATE_TEST_SUITE_P(Both, Channels, ::testing::Values(&kMoreApps, &kNativeAds),
                         [](const auto& info) { return std::string(info.param->type); });

// Version 3 with two apps on a fresh install, version 3 again, then version 4 with one app.
TEST_P(Channels, ListsReplaceTheCacheOnlyWhenNewer) {
  const Channel& ch = *GetParam();
  PromoFixture f;
  const std::string icon0 = ch.icon + std::string("0.png"), icon1 = ch.icon + std::string("1.png");
  f.server.put("a.png", kRed);
  f.server.put("b.png", kGreen);
  const std::string v3 = PromoFixture::descriptor(3, {{"com.x.a", f.server.url("a.png")}, {"com.x.b", f.server.url("b.png")}});
  f.server.put("list.json", v3);
  f.run({.channel = &ch});
  f.settle();
  EXPECT_EQ(readAll(f.cached(ch.file)), v3);
  EXPECT_EQ(readAll(f.cached(icon0)), kRed);
  EXPECT_EQ(readAll(f.cached(icon1)), kGreen);
  EXPECT_NE(indexOf(f.lines(), ch.prefix + std::string("First time file load")), f.lines().size());
  // The starting count for the two later runs: one request for this icon so far.
  EXPECT_EQ(f.server.hits("a.png"), 1);

  f.server.put("a.png", kBlue);  // a changed icon is not fetched for an equal version
  // A new run is needed here, because a reload within the same run does not ask the server for the
  // list again.
  f.run({.channel = &ch});
  f.settle();
  EXPECT_NE(indexOf(f.lines(), ch.prefix + std::string("Downloaded version is not new.")), f.lines().size());
  EXPECT_EQ(readAll(f.cached(icon0)), kRed);
  EXPECT_EQ(f.server.hits("a.png"), 1);

  const std::string v4 = PromoFixture::descriptor(4, {{"com.x.a", f.server.url("a.png")}});
  f.server.put("list.json", v4);
  f.run({.channel = &ch});
  f.settle();
  EXPECT_EQ(readAll(f.cached(ch.file)), v4);
  // The address of this icon is the same as before, yet the newer list fetches it again. Icon
  // files are named by position, not by app, so a file from the older list says nothing about the
  // app now in that place.
  EXPECT_EQ(readAll(f.cached(icon0)), kBlue);
  // The new list has one app, so the file for position 1 has no owner and is removed.
  EXPECT_FALSE(f.exists(icon1));
  EXPECT_EQ(f.server.hits("a.png"), 2);
}

// The other channel's cache is no cache at all for this one.
TEST_P(Channels, NeverReadsTheOtherChannelsFiles) {
  const Channel& ch = *GetParam();
  const Channel& other = &ch == &kMoreApps ? kNativeAds : kMoreApps;
  PromoFixture f;
  f.server.put("a.png", kRed);
  const std::string mine = PromoFixture::descriptor(3, {{"com.x.a", f.server.url("a.png")}});
  // Version 9 is there to be noticed: had this list been taken for the channel's own cache, the
  // served version 3 would count as old and would not be stored.
  const std::string theirs = PromoFixture::descriptor(9, {{"com.x.z", "http://127.0.0.1:1/z.png"}});
  std::ofstream(f.cached(other.file)) << theirs;
  std::ofstream(f.cached(other.icon + std::string("0.png"))) << kGreen;
  f.server.put("list.json", mine);
  f.run({.channel = &ch});
  f.settle();
  EXPECT_NE(indexOf(f.lines(), ch.prefix + std::string("First time file load")), f.lines().size());
  EXPECT_EQ(readAll(f.cached(ch.file)), mine);
  EXPECT_EQ(readAll(f.cached(other.file)), theirs);
  EXPECT_EQ(readAll(f.cached(other.icon + std::string("0.png"))), kGreen);
}

// However many handlers and loads, one list request per class and run; a new run asks again.
TEST_P(Channels, ChecksTheServerOncePerRun) {
  const Channel& ch = *GetParam();
  PromoFixture f;
  f.server.put("a.png", kRed);
  f.server.put("list.json", PromoFixture::descriptor(3, {{"com.x.a", f.server.url("a.png")}}));
  // Three handlers and four loads make twelve starts that could each have asked for the list.
  f.run({.channel = &ch, .handlers = 3});
  f.settle();
  for (int i = 0; i < 3; ++i) {
    f.reload();
    f.settle();
  }
  EXPECT_EQ(f.server.hits("list.json"), 1);
  // What has been asked is remembered for the run, not on disk, so a new game on the same folder
  // adds one request however many handlers it has.
  f.run({.channel = &ch, .handlers = 2});
  f.settle();
  EXPECT_EQ(f.server.hits("list.json"), 2);
}

TEST_P(Channels, WritesNoLineWithoutVerboseLogging) {
  const Channel& ch = *GetParam();
  PromoFixture f;
  f.server.put("a.png", kRed);
  f.server.put("b.png", kGreen);
  f.server.put("list.json", PromoFixture::descriptor(3, {{"com.x.a", f.server.url("a.png")}, {"com.x.b", f.server.url("b.png")}}));
  f.run({.channel = &ch, .logOn = false});
  f.settle();
  // The first run takes the path of a first list and the second that of an equal version; both
  // write a line when logOn is true. The icon checked at the end shows that the work was done in
  // silence.
  f.run({.channel = &ch, .logOn = false});
  f.settle();
  EXPECT_EQ(f.lines(), std::vector<std::string>{});
  EXPECT_TRUE(f.exists(ch.icon + std::string("1.png")));
}

// A stored list, then what the server sends: which lines appear and which list is kept.
TEST(PromotionDownload, StoredListAgainstWhatTheServerSends) {
  struct Case {
    const char* name;
    std::string stored;
    std::string served;
    std::vector<std::string> lines;  // in this order among the log's lines
    bool replaced;
  };
  const std::string v0 = PromoFixture::descriptor(0, {});
  const std::string v3 = PromoFixture::descriptor(3, {});
  // The fractional row stores version 0 on purpose. 4.5 reads as 0, which is not newer than 0, so
  // the list stays; against a stored 3 a reading of 1, 2 or 3 would look the same.
  const Case cases[] = {
      {"text that is no list", v3, "<html>Server error</html>",
       {"SelfCrossPromo: Json parse error", "SelfCrossPromo: Error parsing downloaded descriptor file"}, false},
      {"version as quoted text counts", v3, "{\"Version\": \"4\", \"AppsList-Android\": []}", {}, true},
      {"a fractional version reads 0", v0, "{\"Version\": 4.5, \"AppsList-Android\": []}",
       {"SelfCrossPromo: Downloaded version is not new."}, false},
      {"a list without apps", v3, "{\"Version\": 5}", {}, true},
      {"an older version", v3, PromoFixture::descriptor(2, {}), {"SelfCrossPromo: Downloaded version is not new."}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PromoFixture f;
    std::ofstream(f.cached(kMoreApps.file)) << c.stored;
    f.server.put("list.json", c.served);
    f.run();
    f.settle();
    std::vector<std::string> lines = f.lines();
    // Moves past each match, so the expected lines must come in the given order while others may
    // stand between them.
    std::size_t at = 0;
    for (const std::string& l : c.lines) {
      std::size_t found = static_cast<std::size_t>(std::find(lines.begin() + static_cast<std::ptrdiff_t>(at), lines.end(), l) - lines.begin());
      ASSERT_LT(found, lines.size()) << l;
      at = found + 1;
    }
    // The served text is kept byte for byte, not written anew from what was parsed.
    EXPECT_EQ(readAll(f.cached(kMoreApps.file)), c.replaced ? c.served : c.stored);
  }
}

// What fails on the way: the line it leaves and what stays on disk.
TEST(PromotionDownload, FailuresLeaveOneLineAndNoHalfFiles) {
  PromoFixture f;
  f.server.put("text.png", "this is not an image");
  f.server.put("list.json",
               PromoFixture::descriptor(3, {{"com.x.a", f.server.url("text.png")}, {"com.x.b", f.server.url("gone.png")}}));
  // With logOn off the routine lines are gone and the failures remain, which makes them easy to
  // count.
  f.run({.logOn = false}, 3);
  f.settle();
  std::vector<std::string> lines = f.lines();
  // The download is stored as it came; that it is no picture shows when it is decoded.
  EXPECT_EQ(readAll(f.cached("SelfCrossPromo_0.png")), "this is not an image");
  EXPECT_FALSE(f.exists("SelfCrossPromo_1.png"));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "SelfCrossPromo: WWW error: HTTP 404"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "SelfCrossPromo: Failded to load image"), 1);
  auto* image = f.find<Image>("Promo0/Icon");
  ASSERT_NE(image, nullptr);
  // Neither app has a picture: one is text, the other never came.
  const std::string noPicture =
      "SelfCrossPromo: no picture for icon " +
      std::to_string(f.game->engine->findByPath("Promo0")->getComponent<SelfCrossPromotionHandler>()->shownIndex());
  EXPECT_EQ(image->sprite, nullptr);
  // Either app may have been picked, so the expected line is built from shownIndex(). It is
  // matched as a prefix because the reason after it depends on which of the two it was.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(noPicture, 0) == 0; }), 1);

  PromoFixture missing;
  // Nothing was put on this fixture's server, so the request for the list itself gets the 404 and
  // no icon is asked for.
  missing.run({.logOn = false});
  missing.settle();
  EXPECT_EQ(missing.lines(), std::vector<std::string>{"SelfCrossPromo: WWW error: HTTP 404"});
  EXPECT_FALSE(missing.exists(kMoreApps.file));
}

TEST(PromotionDownload, AFailedWriteKeepsTheOldList) {
  PromoFixture f;
  const std::string v3 = PromoFixture::descriptor(3, {});
  std::ofstream(f.cached(kMoreApps.file)) << v3;
  // The spaces push a valid list past the 1024-byte limit. JSON allows white space at the end, so
  // the size is the one thing that can go wrong.
  f.server.put("list.json", PromoFixture::descriptor(4, {}) + std::string(4000, ' '));
  f.run({.logOn = false});
  // A full disk: no file may grow past 1 KB while the new list is written.
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  rlimit full = before;
  full.rlim_cur = 1024;
  // Growing a file past the limit raises SIGXFSZ, which by default ends the process. When it is
  // ignored, the write fails with an error that the handler can deal with.
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  // Set after run(), whose scene file still has to be written in full.
  setrlimit(RLIMIT_FSIZE, &full);
  f.settle();
  // The limit holds for the whole process, so it and the signal handler are put back before any
  // check can print.
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(f.lines(), std::vector<std::string>{"SelfCrossPromo: Couldn't write Quillon_SelfCrossPromo.json; the earlier file stays"});
  EXPECT_EQ(readAll(f.cached(kMoreApps.file)), v3);
  // The new list goes to a ".part" file first, and a failed write must not leave that behind
  // either.
  EXPECT_FALSE(f.exists(std::string(kMoreApps.file) + ".part"));
}

// A pipe or a folder where a file of the cache (or its temporary file) belongs: never opened in
// a way that waits, moved aside with one line, and the cache goes on as if the file were missing.
TEST(PromotionCache, WhatIsNotAFileInItsPlaceIsMovedAside) {
  struct Place {
    const char* name;
    std::string path;
    bool cachedList;  // a list naming the icon is in the cache already
  };
  const Place places[] = {
      {"a cached icon", "SelfCrossPromo_0.png", true},
      {"an icon's temporary file", "SelfCrossPromo_0.png.part", true},
      {"the list", kMoreApps.file, false},
      {"the list's temporary file", std::string(kMoreApps.file) + ".part", false},
  };
  for (const Place& place : places) {
    for (const char* kind : {"pipe", "folder"}) {
      SCOPED_TRACE(std::string(place.name) + ", " + kind);
      PromoFixture f;
      f.server.put("a.png", kRed);
      const std::string list = PromoFixture::descriptor(3, {{"com.x.a", f.server.url("a.png")}});
      f.server.put("list.json", list);
      // The served list has the same version as this one. The icon coming back at the end
      // therefore shows that a missing icon is fetched even when the list is not newer.
      if (place.cachedList) std::ofstream(f.cached(kMoreApps.file)) << list;
      if (std::string(kind) == "pipe") {
        // Opening a pipe for reading normally waits for a writer, and there is none here, so a
        // plain open would hang the test.
        ASSERT_EQ(::mkfifo(f.cached(place.path).c_str(), 0600), 0);
      } else {
        std::filesystem::create_directories(f.cached(place.path));
        // A folder with something in it cannot be deleted by a simple remove; it has to be moved
        // as a whole.
        std::ofstream(f.cached(place.path) / "inside") << "kept";
      }
      f.run({.logOn = false});
      f.settle();
      // The whole log is compared, so a second line about the same obstacle would fail.
      EXPECT_EQ(f.lines(), std::vector<std::string>{"SelfCrossPromo: " + place.path + " was a " + kind +
                                                    ", not a file: moved it to " + place.path + ".unusable"});
      EXPECT_EQ(std::filesystem::status(f.cached(place.path + ".unusable")).type(),
                std::string(kind) == "pipe" ? std::filesystem::file_type::fifo : std::filesystem::file_type::directory);
      EXPECT_EQ(readAll(f.cached(kMoreApps.file)), list);
      EXPECT_EQ(readAll(f.cached("SelfCrossPromo_0.png")), kRed);
      EXPECT_NE(f.find<Image>("Promo0/Icon")->sprite, nullptr);
    }
  }
}

// The icon is shown once it is decoded, which happens away from the frame: it comes back at a
// platform-events step, and one asked for later wins over an earlier one still on its way.
TEST(PromotionCache, IconsAreDecodedAwayFromTheFrame) {
  PromoFixture f;
  f.server.put("list.json", "not served");
  std::ofstream(f.cached(kMoreApps.file)) << PromoFixture::descriptor(3, {{"com.x.a", "https://example.invalid/a.png"}});
  std::ofstream(f.cached("SelfCrossPromo_0.png"), std::ios::binary) << kRed;
  // Offline, so the cached list and icon are the only source and no download can replace the
  // picture between the checks.
  f.run({.logOn = false}, 1, false);
  f.game->frames(1);  // the handler starts and asks for the icon
  auto* image = f.find<Image>("Promo0/Icon");
  // Enabled without a sprite is the state in between: an app has been chosen and its icon is still
  // being decoded.
  EXPECT_TRUE(image->enabled());
  EXPECT_EQ(image->sprite, nullptr);
  EXPECT_EQ(f.game->pictures->pending(), 1u);
  // Waits for the decoding alone. The result stays queued until the next frame hands it over.
  f.game->pictures->waitIdle();
  EXPECT_EQ(image->sprite, nullptr) << "handed back before the platform-events step";
  f.game->frames(1);
  ASSERT_NE(image->sprite, nullptr);
  EXPECT_EQ(image->sprite->picture->width, 4);
}

// A progressive JPEG whose last scan repeats: refused, with one line, and no frame waits for it.
TEST(PromotionCache, AJpegThatRepeatsItsScansIsRefused) {
  PromoFixture f;
  std::ofstream(f.cached(kMoreApps.file)) << PromoFixture::descriptor(3, {{"com.x.a", "https://example.invalid/a.png"}});
  std::ofstream(f.cached("SelfCrossPromo_0.png"), std::ios::binary) << jpegRepeatingItsLastScan(64, 48, 400);
  f.run({.logOn = false}, 1, false);
  f.settle();
  EXPECT_EQ(f.find<Image>("Promo0/Icon")->sprite, nullptr);
  // The line joins the icon's index, its file name and the decoder's own message, so this also
  // checks that the reason gets through.
  EXPECT_NE(indexOf(f.lines(), "SelfCrossPromo: no picture for icon 0: SelfCrossPromo_0.png: JPEG: more than 256 scans"),
            f.lines().size());
}

// A list far longer than any real one: only its first 1000 apps are read, and what is wrong with
// it is said once per run, not at every load of the menu.
TEST(PromotionCache, AHugeListIsCutAndItsFaultsAreSaidOnce) {
  PromoFixture f;
  std::string list = "{\"Version\": 3, \"AppsList-Android\": [";
  // The entries have an Id but no IconUrl, so each app that is read also gives a refused icon
  // address to count.
  for (int i = 0; i < 100000; ++i) list += std::string(i ? "," : "") + "{\"Id\": \"x" + std::to_string(i) + "\"}";
  list += "]}";
  std::ofstream(f.cached(kMoreApps.file)) << list;
  f.run({.logOn = false}, 1, false);
  f.settle();
  // With the first load this makes four. Without a memory for the run, the single lines below
  // would be counted 4 times and the 1000 would be 4000.
  for (int load = 0; load < 3; ++load) {
    f.reload();
    f.settle();
  }
  const std::vector<std::string> lines = f.lines();
  auto count = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
  EXPECT_EQ(count("SelfCrossPromo: The list names 100000 apps; only the first 1000 are used"), 1);
  EXPECT_EQ(count("SelfCrossPromo: Refusing the icon address of app 0"), 1);
  // Apps are numbered from 0, so 999 is the last one read and 1000 the first one cut.
  EXPECT_EQ(count("SelfCrossPromo: Refusing the icon address of app 999"), 1);
  EXPECT_EQ(count("SelfCrossPromo: Refusing the icon address of app 1000"), 0);
  EXPECT_EQ(count("SelfCrossPromo: Failded to load image"), 1000);
  auto* handler = f.game->engine->findByPath("Promo0")->getComponent<SelfCrossPromotionHandler>();
  EXPECT_EQ(handler->currentDescriptor()->AppsCount, 1000);
  EXPECT_LT(handler->shownIndex(), 1000);
}

// A cached list larger than any download is not read at all: it holds no list of ours.
TEST(PromotionCache, AListLargerThanADownloadIsSetAside) {
  PromoFixture f;
  // 5u << 20 is 5242880 spaces, which takes the file over the limit of 4194304 bytes. The text is
  // still valid JSON, so it is the size that gets it refused.
  std::ofstream(f.cached(kMoreApps.file)) << PromoFixture::descriptor(3, {}) << std::string(5u << 20, ' ');
  f.run({.logOn = false}, 1, false);
  f.settle();
  // The second line shows that the channel goes on after setting the list aside: it tries to
  // download a new one and finds no network.
  EXPECT_EQ(f.lines(), (std::vector<std::string>{
                           "SelfCrossPromo: Couldn't read Quillon_SelfCrossPromo.json: larger than 4194304 bytes",
                           "SelfCrossPromo: WWW error: No network connection",
                       }));
  EXPECT_TRUE(f.exists(std::string(kMoreApps.file) + ".unreadable"));
}

// A newer list without apps takes away everything the shown app had on screen.
TEST(PromotionCache, AnEmptyListHidesTheShownApp) {
  PromoFixture f;
  f.server.put("a.png", kRed);
  std::ofstream(f.cached(kNativeAds.file)) << PromoFixture::descriptor(3, {{"com.x.a", f.server.url("a.png")}});
  std::ofstream(f.cached("NativeAds_0.png"), std::ios::binary) << kRed;
  f.server.put("list.json", PromoFixture::descriptor(4, {}));
  f.run({.channel = &kNativeAds, .logOn = false});
  // One frame is enough for the handler to start and show the cached app; the empty list takes
  // over during settle().
  f.game->frames(1);
  // Shown from the cache first, then replaced by the downloaded empty list.
  EXPECT_EQ(f.find<Text>("Promo0/Title")->text, "Game com.x.a");
  EXPECT_TRUE(f.game->engine->findByPath("Promo0/Play/Badge")->activeSelf());
  f.settle();
  EXPECT_FALSE(f.find<Image>("Promo0/Icon")->enabled());
  EXPECT_EQ(f.find<Text>("Promo0/Title")->text, "");
  EXPECT_FALSE(f.game->engine->findByPath("Promo0/Play/Badge")->activeSelf());
  // No app is shown any more, so a press has no identifier to open and does nothing.
  f.find<Button>("Promo0/Play")->press();
  EXPECT_TRUE(f.opener.opened.empty());
}

TEST(PromotionDownload, AnUnreadableCachedListIsKeptAsideAndTheChannelStartsOver) {
  PromoFixture f;
  std::ofstream(f.cached(kMoreApps.file)) << "{\"Version\": 3, \"AppsList";
  // The third file belongs to the other channel and has to survive the clearing of this one's
  // icons.
  for (const char* icon : {"SelfCrossPromo_0.png", "SelfCrossPromo_1.png", "NativeAds_0.png"})
    std::ofstream(f.cached(icon), std::ios::binary) << kRed;
  // Lower than the 3 in the cut text, yet it is stored: a list that cannot be read sets no version
  // to beat.
  const std::string v1 = PromoFixture::descriptor(1, {});
  f.server.put("list.json", v1);
  f.run();
  f.settle();
  EXPECT_EQ(readAll(f.cached(std::string(kMoreApps.file) + ".unreadable")), "{\"Version\": 3, \"AppsList");
  // The icons of the unreadable list's apps went with it.
  EXPECT_FALSE(f.exists("SelfCrossPromo_0.png"));
  EXPECT_FALSE(f.exists("SelfCrossPromo_1.png"));
  EXPECT_TRUE(f.exists("NativeAds_0.png"));
  EXPECT_EQ(readAll(f.cached(kMoreApps.file)), v1);
  std::vector<std::string> lines = f.lines();
  // The order matters: the channel counts as new after its stored list has failed to parse.
  EXPECT_LT(indexOf(lines, "SelfCrossPromo: Json parse error"), indexOf(lines, "SelfCrossPromo: First time file load"));
}

TEST(PromotedApp, ShownAtRandomWithAboutEqualFrequency) {
  PromoFixture f;
  std::vector<std::pair<std::string, std::string>> apps;
  for (int i = 0; i < 4; ++i) {
    f.server.put("i" + std::to_string(i) + ".png", kRed);
    apps.push_back({"com.x." + std::to_string(i), f.server.url("i" + std::to_string(i) + ".png")});
  }
  f.server.put("list.json", PromoFixture::descriptor(3, apps));
  f.run({.logOn = false}, 7);
  f.settle();
  int shown[4] = {0, 0, 0, 0};
  for (int load = 0; load < 400; ++load) {
    f.reload();
    // The handler picks its app when it first runs, which takes one frame after the load.
    f.game->frames(1);
    const int32_t i = f.game->engine->findByPath("Promo0")->getComponent<SelfCrossPromotionHandler>()->shownIndex();
    // The index is used on the array below, so a value outside 0 to 3 has to stop the test first.
    ASSERT_GE(i, 0);
    ASSERT_LT(i, 4);
    ++shown[i];
  }
  for (int n : shown) {
    // 400 loads over four apps give 100 each on average, with a standard deviation of √(400 × 1/4
    // × 3/4), about 8.7. The bounds lie some 3.5 deviations away on either side, and the seed
    // passed to run() is fixed.
    EXPECT_GT(n, 70);
    EXPECT_LT(n, 130);
  }
}

// The buttons open the shown app's store page once per press, also after a newer list replaced
// the one shown first in the same run; values that cannot be a store page are refused.
TEST(PromotedApp, ButtonsOpenOneStorePagePerPress) {
  struct Case {
    const char* name;
    std::string id;
    std::vector<std::string> opened;  // for one press of each button
    std::string line;                 // an error line expected, or empty
    std::string title = "Game";       // as written in the list
    // What the Title text ends up showing. A refused title leaves it empty while the buttons go on
    // working; a refused identifier stops the buttons and leaves the title.
    std::string shownTitle = "Game";
  };
  const std::string page = "https://play.google.com/store/apps/details?id=";
  // In the encoded row & and = become %26 and %3D, so they stay part of the id instead of starting
  // another query parameter.
  const Case cases[] = {
      {"plain identifier", "com.x.b", {page + "com.x.b", page + "com.x.b"}, ""},
      {"encoded into the query", "a b&c=d", {page + "a%20b%26c%3Dd", page + "a%20b%26c%3Dd"}, ""},
      {"control characters", "com.x\\n.b", {}, "SelfCrossPromo: Refusing the store identifier of app 0"},
      {"absurdly long", std::string(300, 'x'), {}, "SelfCrossPromo: Refusing the store identifier of app 0"},
      {"a title with control characters", "com.x.b", {page + "com.x.b", page + "com.x.b"},
       "SelfCrossPromo: Refusing the title of app 0", "Goat\\u0007Rush", ""},
      {"an absurdly long title", "com.x.b", {page + "com.x.b", page + "com.x.b"},
       "SelfCrossPromo: Refusing the title of app 0", std::string(200, 't'), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PromoFixture f;
    f.server.put("a.png", kRed);
    // This app is shown first and then replaced by version 4. The addresses opened below must be
    // those of the new app, and a button wired up twice along the way would open its page twice.
    std::ofstream(f.cached(kMoreApps.file)) << PromoFixture::descriptor(3, {{"com.x.a", f.server.url("a.png")}});
    // Put together by hand because id and title may carry JSON escapes: "\\n" in the table is \n
    // in the list, and a real line feed once parsed.
    f.server.put("list.json", "{\"Version\": 4, \"AppsList-Android\": [{\"AppTitle\": \"" + c.title +
                                  "\", \"IconUrl\": \"" + f.server.url("a.png") + "\", \"Id\": \"" + c.id + "\"}]}");
    f.run({.logOn = false});
    f.settle();
    f.find<Button>("Promo0/Play")->press();
    f.find<Button>("Promo0/Ok")->press();
    EXPECT_EQ(f.opener.opened, c.opened);
    EXPECT_EQ(f.find<Text>("Promo0/Title")->text, c.shownTitle);
    if (!c.line.empty()) {
      EXPECT_NE(indexOf(f.lines(), c.line), f.lines().size());
    }
  }
}

TEST(PromotedApp, TheRunningAppItselfHidesThePictureButKeepsTheButtons) {
  PromoFixture f;
  f.server.put("a.png", kRed);
  f.server.put("list.json", PromoFixture::descriptor(3, {{"com.hornstorm.game", f.server.url("a.png")}}));
  f.run({.channel = &kNativeAds});
  f.settle();
  EXPECT_FALSE(f.find<Image>("Promo0/Icon")->enabled());
  // An empty list turns the badge off and silences the buttons; here the app still counts as
  // shown, and just its picture is hidden.
  EXPECT_TRUE(f.game->engine->findByPath("Promo0/Play/Badge")->activeSelf());
  f.find<Button>("Promo0/Play")->press();
  EXPECT_EQ(f.opener.opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.hornstorm.game"});
}

TEST(PromotedApp, IconsComeOnlyFromWebAddresses) {
  PromoFixture f;
  // A file address points at the machine's own disk, not at the web. It is refused with a line
  // even though logOn is off, and no icon file appears.
  f.server.put("list.json", PromoFixture::descriptor(3, {{"com.x.a", "file:///etc/hostname"}}));
  f.run({.logOn = false});
  f.settle();
  EXPECT_FALSE(f.exists("SelfCrossPromo_0.png"));
  EXPECT_NE(indexOf(f.lines(), "SelfCrossPromo: Refusing the icon address of app 0"), f.lines().size());
}

TEST(ConnectivityLogger, PingsEvery250FramesWhileThereIsNoNetwork) {
  struct Case {
    const char* name;
    bool online;
    int pings;
  };
  for (const Case& c : {Case{"no network", false, 4}, Case{"local network", true, 0}}) {
    SCOPED_TRACE(c.name);
    PromoFixture f;
    f.run({.logOn = false}, 1, c.online);
    // Sets both states outright, since run() forces the connected one alone.
    f.game->network->force(c.online ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable);
    // The promotion handlers in the scene may still write lines of their own, so the count below
    // looks for "ping" and nothing else.
    f.game->log.clear();
    f.game->engine->createObject("Logger")->addComponent<crosspromo::test>();
    // 1000 frames at one ping every 250 make the four expected without a network.
    f.game->frames(1000);
    std::vector<std::string> lines = f.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ping"), c.pings);
  }
}

TEST(ConnectivityLogger, StopsForGoodAtTheFirstConnection) {
  PromoFixture f;
  f.run({.logOn = false}, 1, false);
  f.game->log.clear();
  f.game->engine->createObject("Logger")->addComponent<crosspromo::test>();
  // Long enough for the ping at 250 frames but not for the next one at 500.
  f.game->frames(300);
  f.game->network->force(Reachability::ReachableViaCarrierDataNetwork);
  // A single frame with a connection has to be enough for the logger to see it and stop.
  f.game->frames(1);
  f.game->network->force(Reachability::NotReachable);
  // Offline again for long enough that a logger which had merely paused would add four more pings;
  // the count has to stay at 1.
  f.game->frames(1000);
  std::vector<std::string> lines = f.lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "ping"), 1);
}

}  // namespace
}  // namespace hs::test
