/*
 * Drives the advert overlay through a scripted network, so that fills, clicks and the passing of
 * time happen only when a test asks. Adverts are loaded, filled and shown on the network; the
 * overlay reads that state to draw, to place its controls and to decide whether a press is its own
 * or the game's. Effects on listeners and on the game's time scale are checked after a step that
 * delivers the network's events.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "AdOverlay.h"
#include "ads/smartbannerScript.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/engine/Runtime.h"

namespace hs::test {
namespace {

// With HS_SOURCE_DIR unset, the path is relative to the working directory, so the tests must then
// be started from the folder that holds "content".
std::filesystem::path content() {
  const char* root = std::getenv("HS_SOURCE_DIR");
  return std::filesystem::path(root ? root : ".") / "content";
}

struct OverlayFixture {
  OverlayFixture()
      : rt(quiet()), net(rt.log, AdSettings::load(content() / "settings.json", rt.log)),
        overlay(net, AdOverlay::loadCards(content() / "adcards.json", rt.log)) {
    // The key goes in before initialize(), and the step of zero seconds delivers the resulting
    // events without moving time on.
    net.setSdkKey(net.settings().sdkKey);
    net.initialize();
    step(0.0f);
  }
  static RuntimeOptions quiet() {
    RuntimeOptions o;
    o.echoLog = false;
    return o;
  }
  void step(float seconds) { net.deliverPlatformEvents(*rt.engine, seconds); }
  // Load, fill, show, then step: the fill stands in for the network's answer and has to come
  // before the show.
  void showFullScreen(AdFormat f) {
    const std::string& id = f == AdFormat::Rewarded ? net.settings().rewardedAdUnitId : net.settings().interstitialAdUnitId;
    if (f == AdFormat::Rewarded) net.loadRewardedAd(id); else net.loadInterstitial(id);
    net.fillPending(f);
    if (f == AdFormat::Rewarded) net.showRewardedAd(id); else net.showInterstitial(id);
    step(0.0f);
  }
  Vec2 centre(const UiRectF& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }
  // Counts whole matches in a fresh draw of the overlay, so "Ad" isn't found inside a longer text.
  std::size_t texts(const std::string& s) {
    UiDrawList list;
    overlay.draw(1280, 720, list);
    std::size_t n = 0;
    for (const auto& c : list.commands)
      if (auto* t = std::get_if<UiText>(&c); t && t->text == s) ++n;
    return n;
  }
  // Declaration order matters: net is built from rt's log and overlay from net, and they are
  // destroyed in reverse.
  Runtime rt;
  ScriptedAdNetwork net;
  AdOverlay overlay;
  AdOverlay::Layout l = AdOverlay::layout(1280, 720);
};

TEST(AdOverlay, TheBannerSitsAtTheTopCentreAndTheMediumRectangleAtTheBottomLeft) {
  AdOverlay::Layout l = AdOverlay::layout(1280, 720);
  EXPECT_FLOAT_EQ(l.banner.x + l.banner.width * 0.5f, 640.0f);
  EXPECT_FLOAT_EQ(l.banner.y, 0.0f);
  // Only the proportions are fixed, 6.4 to 1 here and 1.2 to 1 below, which leaves the drawn size
  // free to scale.
  EXPECT_FLOAT_EQ(l.banner.width / l.banner.height, 320.0f / 50.0f);
  EXPECT_FLOAT_EQ(l.mrec.x, 0.0f);
  EXPECT_FLOAT_EQ(l.mrec.y + l.mrec.height, 720.0f);
  EXPECT_FLOAT_EQ(l.mrec.width / l.mrec.height, 300.0f / 250.0f);
}

TEST(AdOverlay, OnlyFilledViewsAskedToShowAreDrawnAndAPressOnOneIsAClick) {
  OverlayFixture f;
  const std::string& banner = f.net.settings().bannerAdUnitId;
  f.net.createBanner(banner, AdPosition::TopCenter);
  f.net.showBanner(banner);
  EXPECT_EQ(f.texts("Ad"), 0u);  // not filled yet
  f.net.fillPending(AdFormat::Banner);
  f.step(0.0f);
  EXPECT_EQ(f.texts("Ad"), 1u);
  int clicks = 0;
  GameObject* o = f.rt.engine->createObject("Listener");
  // subscribe() wants a component beside the callback, hence the listener object.
  f.net.bannerEvents().clicked.subscribe(*o->addComponent<smartbannerScript>(), [&](const std::string&, const AdInfo&) { ++clicks; });
  EXPECT_TRUE(f.overlay.press(f.centre(f.l.banner), 1280, 720));
  EXPECT_FALSE(f.overlay.press(f.centre(f.l.mrec), 1280, 720));  // no medium rectangle there: the game's
  f.step(0.0f);
  EXPECT_EQ(clicks, 1);
  f.net.hideBanner(banner);
  EXPECT_EQ(f.texts("Ad"), 0u);
}

TEST(AdOverlay, AFullScreenAdvertTakesEveryPressAndClosesOnlyOnceItsCloseControlShows) {
  struct Case {
    AdFormat format;
    float closableAfter;
    const char* countdown;  // shown at the start, or empty
  };
  const Case cases[] = {{AdFormat::Interstitial, 3.0f, ""}, {AdFormat::Rewarded, 5.0f, "Reward in 5 s"}};
  for (const Case& c : cases) {
    OverlayFixture f;
    f.showFullScreen(c.format);
    ASSERT_TRUE(f.overlay.covering());
    // An empty string's first character is zero, so the interstitial skips this check.
    if (*c.countdown) {
      EXPECT_EQ(f.texts(c.countdown), 1u);
    }
    EXPECT_EQ(f.rt.engine->time().timeScale(), 0.0f);  // the game is covered
    EXPECT_TRUE(f.overlay.press(f.centre(f.l.close), 1280, 720));
    EXPECT_TRUE(f.overlay.press({5, 700}, 1280, 720));
    EXPECT_TRUE(f.overlay.back());
    EXPECT_TRUE(f.overlay.covering());
    // For the interstitial this reaches 2.95 s and the next step 3.05 s, either side of the limit
    // without relying on an exact float sum. The countdown runs on the seconds passed in, as the
    // game's time scale is 0.
    f.step(c.closableAfter - 0.05f);
    EXPECT_FALSE(f.overlay.closable());
    f.step(0.1f);
    EXPECT_TRUE(f.overlay.closable());
    EXPECT_TRUE(f.overlay.press(f.centre(f.l.close), 1280, 720));
    EXPECT_FALSE(f.overlay.covering());
    f.step(0.0f);
    EXPECT_EQ(f.rt.engine->time().timeScale(), 1.0f);
  }
}

TEST(AdOverlay, WithoutCardsAdvertsAreDrawnPlain) {
  Log log;
  log.setEcho(false);
  auto cards = AdOverlay::loadCards("/nonexistent/adcards.json", log);
  // A missing file still yields one card, so drawing has something to use.
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].title, "ADVERTISEMENT");
  EXPECT_TRUE(log.contains("Advert cards: /nonexistent/adcards.json has no cards; adverts are drawn plain"));
}

}  // namespace
}  // namespace hs::test
