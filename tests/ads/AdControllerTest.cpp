/*
 * Drives the ad controller against a scripted network and checks what it loads, shows, logs and
 * pays. A test first queues an outcome on the network (a fill, a failure, a close, a reward), then
 * runs a frame so that the controller hears of it, and then looks at the counters, the log and the
 * coin balance. The order matters: an expectation placed before the frame would see the state from
 * before the event. Tests that walk through a table build a fresh fixture for each case, so coins
 * and log lines do not add up across cases.
 */
#include <gtest/gtest.h>

#include <climits>

#include "ads/GoogleAdsPlugin.h"
#include "ads/AdsFixture.h"
#include "platform/engine/Engine.h"

namespace hs::test {
namespace {

// A scene's ad controller that has started the SDK and heard it announce itself.
struct ControllerFixture : AdsFixture {
  // Two frames have to pass before a test body starts: without them the controller would not yet
  // have requested the adverts that the tests fill or fail.
  ControllerFixture() {
    ads = add<GoogleAdsPlugin>();
    frames(2);  // first run, then the announcement
  }
  GoogleAdsPlugin* ads;
  bool loading(AdFormat f) { return !net().loading(f).empty(); }
  void deliver() { frames(1); }
  // Ends with a rewarded advert on screen and nothing paid yet. The assertion needs a void
  // function, and on failure it leaves just this helper, not the calling test.
  void fillAndShowRewarded(int32_t index = 0) {
    net().fillPending(AdFormat::Rewarded);
    deliver();
    ads->ShowRewardedAd(index);
    deliver();
    ASSERT_NE(net().fullScreen(), nullptr);
  }
};

TEST(GoogleAdsPlugin, StartsTheSdkAndLoadsOneAdvertOfEachFormat) {
  ControllerFixture f;
  EXPECT_EQ(f.logged("Ad SDK initialised"), 1u);
  EXPECT_EQ(f.net().loads(AdFormat::Interstitial), 1);
  EXPECT_EQ(f.net().loads(AdFormat::Rewarded), 1);
  // One handler for each event: a second subscription would run the controller's answer twice.
  EXPECT_EQ(f.net().interstitialEvents().loadFailed.size(), 1u);
  EXPECT_EQ(f.net().rewardedEvents().revenuePaid.size(), 1u);
}

// The wait doubles with each failure in a row, 2 seconds after the first and 64 after the sixth,
// and the seventh stays at 64. Waits are measured in whole frames, hence the rounding.
TEST(GoogleAdsPlugin, FailedLoadsBackOffUpToSixtyFourSecondsAndALoadResetsTheWait) {
  ControllerFixture f;
  std::vector<double> waits;
  for (int i = 0; i < 7; ++i) {
    ASSERT_TRUE(f.net().failPending(AdFormat::Interstitial, AdErrorCode::NoFill));
    f.deliver();
    waits.push_back(std::round(f.secondsUntil([&] { return f.loading(AdFormat::Interstitial); })));
  }
  EXPECT_EQ(waits, (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
  EXPECT_EQ(f.ads->interstitialRetryAttempt, 7);  // the count goes on past the cap
  EXPECT_EQ(f.logged("Interstitial failed to load with error code: NO_FILL"), 7u);

  f.net().fillPending(AdFormat::Interstitial);
  f.deliver();
  EXPECT_EQ(f.ads->interstitialRetryAttempt, 0);
  // Showing and closing the filled advert starts a new load, which gives the next line something
  // to fail. Its wait is 2 seconds again, not 64.
  f.ads->ShowInterstitial();
  f.net().closeFullScreen();
  f.deliver();
  f.net().failPending(AdFormat::Interstitial, AdErrorCode::NetworkTimeout);
  f.deliver();
  EXPECT_EQ(std::round(f.secondsUntil([&] { return f.loading(AdFormat::Interstitial); })), 2);
  EXPECT_EQ(f.logged("Interstitial failed to load with error code: NETWORK_TIMEOUT"), 1u);
}

TEST(GoogleAdsPlugin, EachFormatCountsItsOwnFailures) {
  ControllerFixture f;
  for (int i = 0; i < 3; ++i) {
    f.net().failPending(AdFormat::Rewarded, AdErrorCode::NoFill);
    f.deliver();
    // Waits for the retry to begin, so that the next round has a pending load to fail.
    f.secondsUntil([&] { return f.loading(AdFormat::Rewarded); });
  }
  f.net().failPending(AdFormat::Interstitial, AdErrorCode::NoFill);
  f.deliver();
  EXPECT_EQ(f.ads->rewardedRetryAttempt, 3);
  EXPECT_EQ(f.ads->interstitialRetryAttempt, 1);
  // Three rewarded failures came before, yet the first interstitial failure waits 2 seconds; a
  // shared count would have made it 16.
  EXPECT_EQ(std::round(f.secondsUntil([&] { return f.loading(AdFormat::Interstitial); })), 2);
}

TEST(GoogleAdsPlugin, DisplayFailureAndDismissalLoadAgainAtOnceAndLeaveTheCountAlone) {
  struct Case {
    AdFormat format;
    bool displayFails;
    const char* line;
  };
  const Case cases[] = {
      {AdFormat::Interstitial, true, "Interstitial failed to display with error code: AD_DISPLAY_FAILED"},
      {AdFormat::Interstitial, false, "Interstitial dismissed"},
      {AdFormat::Rewarded, true, "Rewarded ad failed to display with error code: AD_DISPLAY_FAILED"},
      {AdFormat::Rewarded, false, "Rewarded ad dismissed"},
  };
  for (const Case& c : cases) {
    ControllerFixture f;
    f.net().fillPending(c.format);
    f.deliver();
    // Set after the fill, since a successful load clears the count. Starting from 3 shows up both
    // a reset to 0 and a step to 4.
    f.ads->interstitialRetryAttempt = f.ads->rewardedRetryAttempt = 3;
    if (c.format == AdFormat::Interstitial) f.ads->ShowInterstitial(); else f.ads->ShowRewardedAd();
    // No load may be running here, or the check after the event would pass without a new one.
    ASSERT_FALSE(f.loading(c.format));
    if (c.displayFails) f.net().failDisplay(AdErrorCode::AdDisplayFailed); else f.net().closeFullScreen();
    f.deliver();
    EXPECT_EQ(f.logged(c.line), 1u) << c.line;
    EXPECT_TRUE(f.loading(c.format)) << c.line;
    EXPECT_EQ(f.ads->interstitialRetryAttempt, 3);
    EXPECT_EQ(f.ads->rewardedRetryAttempt, 3);
    EXPECT_EQ(f.coins(), 0);
  }
}

TEST(GoogleAdsPlugin, AShowWithNothingReadyAsksForLoadsAndShowsNothing) {
  ControllerFixture f;
  f.net().failPending(AdFormat::Interstitial, AdErrorCode::NoFill);
  f.net().failPending(AdFormat::Rewarded, AdErrorCode::NoFill);
  f.deliver();
  // Taken after both failures, so the sums below count just the loads that the show requests
  // cause. A rewarded request with nothing ready asks for both formats, which is why the
  // interstitial count is one up before ShowInterstitial adds its own.
  int interstitials = f.net().loads(AdFormat::Interstitial), rewarded = f.net().loads(AdFormat::Rewarded);
  f.ads->ShowRewardedAd(0);
  EXPECT_EQ(f.net().loads(AdFormat::Interstitial), interstitials + 1);
  EXPECT_EQ(f.net().loads(AdFormat::Rewarded), rewarded + 1);
  f.ads->ShowInterstitial();
  EXPECT_EQ(f.logged("showwwinterrrr"), 1u);
  EXPECT_EQ(f.net().loads(AdFormat::Interstitial), interstitials + 2);
  f.deliver();
  EXPECT_EQ(f.net().fullScreen(), nullptr);
  EXPECT_EQ(f.coins(), 0);

  // The load it asked for fills; the next request shows it.
  f.net().fillPending(AdFormat::Interstitial);
  f.deliver();
  f.ads->ShowInterstitial();
  ASSERT_NE(f.net().fullScreen(), nullptr);
  EXPECT_EQ(f.net().fullScreen()->format, AdFormat::Interstitial);
}

TEST(GoogleAdsPlugin, RevenueAndRewardPayFifteenHundredEachAndOnlyTheRewardToasts) {
  struct Case {
    bool revenue, reward;
    int coins, toasts;
  };
  // Revenue and reward are separate events worth 1500 each, so either can come without the other:
  // both give 3000, neither gives 0. The toast follows the reward alone.
  const Case cases[] = {{true, true, 3000, 1}, {true, false, 1500, 0}, {false, true, 1500, 1}, {false, false, 0, 0}};
  for (const Case& c : cases) {
    ControllerFixture f;
    f.fillAndShowRewarded();
    if (c.revenue) f.net().reportFullScreenRevenue();
    if (c.reward) f.net().grantReward();
    f.net().closeFullScreen();
    f.deliver();
    EXPECT_EQ(f.coins(), c.coins);
    EXPECT_EQ(f.toasts(), c.toasts);
    EXPECT_EQ(f.logged("Rewarded ad received reward"), c.reward ? 1u : 0u);
  }
}

TEST(GoogleAdsPlugin, OneImpressionPaysItsRevenueOnceAndItsRewardOnce) {
  ControllerFixture f;
  f.fillAndShowRewarded();
  // Kept before the advert closes, because the late report below still needs the id when nothing
  // is on screen.
  const std::string id = f.net().fullScreen()->adUnitId;
  f.net().reportFullScreenRevenue();
  f.net().reportFullScreenRevenue();
  f.net().grantReward();
  f.net().grantReward();
  f.net().closeFullScreen();
  f.net().reportRevenue(id, AdFormat::Rewarded);  // late, for the impression that closed
  f.deliver();
  EXPECT_EQ(f.coins(), 3000);
  EXPECT_EQ(f.logged("Rewarded ad revenue paid"), 1u);
  // Two refusals: the repeat while the advert was up and the late one after it closed.
  EXPECT_EQ(f.logged("Ad network: a second revenue report for impression 1 of '" + id + "'; ignored"), 2u);

  // The next impression of the same unit pays again.
  f.fillAndShowRewarded();
  f.net().finish();
  f.deliver();
  // 3000 from the first impression and 3000 from this one, so the once-only rule holds for an
  // impression and not for the ad unit.
  EXPECT_EQ(f.coins(), 6000);
}

TEST(GoogleAdsPlugin, TheToastGoesToTheUiThreadAndIsSkippedWithoutAnActivity) {
  ControllerFixture f;
  f.ads->_ShowAndroidToastMessage("reward has been added");
  // The call itself only queues the toast; it appears in the bridge's lines after the UI thread
  // has run.
  EXPECT_EQ(f.bridge.pendingRunnables(), 1u);
  f.bridge.runUiThread();
  bool shown = false;
  for (const auto& l : f.bridge.lines())
    if (l.find("makeText(") != std::string::npos && l.find("\"reward has been added\", 0)") != std::string::npos)
      shown = true;
  EXPECT_TRUE(shown);

  f.bridge.activityAvailable = false;
  f.fillAndShowRewarded();
  f.net().grantReward();
  f.deliver();
  // No runnable is left waiting for an activity that is not there. The 1500 is the reward alone,
  // as no revenue was reported.
  EXPECT_EQ(f.bridge.pendingRunnables(), 0u);
  EXPECT_EQ(f.coins(), 1500);  // the credit still happens
}

TEST(GoogleAdsPlugin, TheIndexOfARewardedAdvertChangesNothingOfWhatItPays) {
  // 5 and -1 stand beside the default 0 to show that the index is stored as given and neither
  // checked nor used for the amount.
  for (int32_t index : {0, 5, -1}) {
    ControllerFixture f;
    f.fillAndShowRewarded(index);
    f.net().finish();
    f.deliver();
    EXPECT_EQ(f.ads->RewardedIndexMain, index);
    EXPECT_EQ(f.coins(), 3000) << index;
  }
}

TEST(GoogleAdsPlugin, ACreditFollowsTheCoinBalanceRule) {
  struct Case {
    int64_t stored;  // -1: absent
    int32_t after;
  };
  // An absent balance counts as 0, and one within 100 of the limit stops at INT32_MAX where adding
  // 1500 would overflow.
  const Case cases[] = {{-1, 1500}, {250, 1750}, {INT32_MAX - 100, INT32_MAX}};
  for (const Case& c : cases) {
    ControllerFixture f;
    if (c.stored >= 0) f.rt().prefs->setInt(keys::Coins, static_cast<int32_t>(c.stored));
    f.ads->AddRewardMethod();
    // The fallback of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(f.rt().prefs->getInt(keys::Coins, -1), c.after);
  }
}

TEST(GoogleAdsPlugin, EventsAfterItsSceneIsGoneReachNoController) {
  ControllerFixture f;
  f.fillAndShowRewarded();
  f.engine().destroy(&f.ads->gameObject());
  // The frame lets the destruction take effect before the network reports the end of the advert.
  f.deliver();
  f.net().finish();
  f.deliver();
  EXPECT_EQ(f.coins(), 0);
  // The handler leaves the list together with its controller, so nothing calls into a destroyed
  // object.
  EXPECT_EQ(f.net().rewardedEvents().receivedReward.size(), 0u);

  // The next scene's controller hears the network announce itself and takes over.
  auto* next = f.add<GoogleAdsPlugin>();
  f.frames(2);
  EXPECT_EQ(f.logged("Ad SDK initialised"), 2u);
  f.net().fillPending(AdFormat::Rewarded);
  f.deliver();
  next->ShowRewardedAd();
  f.net().finish();
  f.deliver();
  EXPECT_EQ(f.coins(), 3000);
}

TEST(GoogleAdsPlugin, AnAdvertLoadedForOneControllerIsShownByTheNext) {
  ControllerFixture f;
  f.net().fillPending(AdFormat::Interstitial);
  f.deliver();
  f.engine().destroy(&f.ads->gameObject());
  f.deliver();
  auto* next = f.add<GoogleAdsPlugin>();
  f.frames(2);
  // Nothing is filled for the second controller: the ready advert belongs to the network and
  // outlives the controller that asked for it.
  next->ShowInterstitial();
  EXPECT_EQ(f.net().shows(AdFormat::Interstitial), 1);
}

TEST(GoogleAdsPlugin, AFullScreenAdvertStopsGameTimeAndSoundUntilItCloses) {
  struct Case {
    float before;       // the time scale when the advert comes up
    float setUnder;     // what the game sets under the advert (-1: nothing)
    float after;
  };
  // The scale from before comes back on closing, so a game already paused stays paused. A scale
  // set under the advert is held back, reads as 0 meanwhile, and applies once the advert closes.
  const Case cases[] = {{1.0f, -1.0f, 1.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 1.0f}};
  for (const Case& c : cases) {
    ControllerFixture f;
    f.net().fillPending(AdFormat::Interstitial);
    f.deliver();
    f.engine().time().setTimeScale(c.before);
    f.ads->ShowInterstitial();
    f.deliver();
    EXPECT_EQ(f.engine().time().timeScale(), 0.0f);
    EXPECT_TRUE(f.engine().audio().paused());
    if (c.setUnder >= 0.0f) {
      f.engine().time().setTimeScale(c.setUnder);
      f.deliver();
      EXPECT_EQ(f.engine().time().timeScale(), 0.0f);
    }
    f.net().closeFullScreen();
    f.deliver();
    EXPECT_EQ(f.engine().time().timeScale(), c.after);
    EXPECT_FALSE(f.engine().audio().paused());
  }
}

TEST(GoogleAdsPlugin, RefusedRequestsAreLoggedAndAnsweredAsFailures) {
  ControllerFixture f;
  // Another full-screen advert is up: the second show is refused and reported as a failure.
  f.net().fillPending(AdFormat::Interstitial);
  f.net().fillPending(AdFormat::Rewarded);
  f.deliver();
  f.ads->ShowInterstitial();
  f.ads->ShowRewardedAd();
  f.deliver();
  // A refused show does not count as shown, but the controller still hears a display failure.
  EXPECT_EQ(f.net().shows(AdFormat::Rewarded), 0);
  EXPECT_EQ(f.logged("Rewarded ad failed to display with error code: FULLSCREEN_AD_ALREADY_SHOWING"), 1u);
  EXPECT_TRUE(f.rt().log.contains("Ad network: refused to show rewarded '" + f.ids().rewardedAdUnitId +
                                  "': another full-screen advert is up"));
  // An event for an ad unit nobody configured still reaches every handler of its format.
  f.net().fill("0123456789abcdef", AdFormat::Interstitial);
  f.deliver();
  EXPECT_TRUE(f.rt().log.contains("Ad network: a fill for '0123456789abcdef', which nothing configured"));
  // One line from the configured unit's fill above and one from the unknown unit.
  EXPECT_EQ(f.logged("Interstitial loaded"), 2u);
  // A load for an id that is not one of the network's is refused.
  f.net().loadRewardedAd("ffffffffffffffff");
  f.deliver();
  EXPECT_EQ(f.logged("Rewarded ad failed to load with error code: INVALID_AD_UNIT_ID"), 1u);
}

}  // namespace
}  // namespace hs::test
