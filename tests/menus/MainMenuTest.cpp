#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "menus/CoinBalance.h"
#include "menus/PrefKeys.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Assets.h"
#include "platform/ui/Canvas.h"

namespace hs::test {
namespace {

TEST(MainMenu, FirstRunWritesMissingSettingsAndSetsTheMasterVolumeFromSound) {
  struct Case {
    int sound;    // -1: absent
    int quality;  // -1: absent
    int soundAfter, qualityAfter;
    float volume;
  };
  // Absent settings are written as sound 1 and quality 3, while stored ones stay as they are:
  // quality 1 in the last case is not raised to 3.
  for (const Case& c : {Case{-1, -1, 1, 3, 1.0f}, Case{0, -1, 0, 3, 0.0f}, Case{1, 1, 1, 1, 1.0f}}) {
    MenuFixture f;
    if (c.sound >= 0) f.prefs().setInt(keys::Sound, c.sound);
    if (c.quality >= 0) f.prefs().setInt(keys::QualityLevel, c.quality);
    // Half volume matches none of the expected results, so a pass proves that the menu set the
    // volume itself.
    f.rt().audio->setMasterVolume(0.5f);
    f.engine().time().setTimeScale(0.0f);  // as a paused mission leaves it
    f.start();
    EXPECT_EQ(f.prefs().getInt(keys::Sound), c.soundAfter) << c.sound;
    EXPECT_EQ(f.prefs().getInt(keys::QualityLevel), c.qualityAfter) << c.sound;
    EXPECT_FLOAT_EQ(f.rt().audio->masterVolume(), c.volume) << c.sound;
    EXPECT_FLOAT_EQ(f.engine().time().timeScale(), 1.0f);
    EXPECT_EQ(f.text("Canvas/MainPanel/CoinsBadge/CoinsText"), "0");
  }
}

TEST(MainMenu, OnlyRemoveAdsOfExactlyOneHidesTheRemoveAdsButton) {
  // The value 2 guards against treating any non-zero number as a purchase.
  for (auto [stored, shown] : {std::pair{-1, true}, {0, true}, {1, false}, {2, true}}) {
    MenuFixture f;
    if (stored >= 0) f.prefs().setInt(keys::RemoveAds, stored);
    f.start();
    EXPECT_EQ(f.active("Canvas/MainPanel/RemoveAdsButton"), shown) << stored;
  }
}

TEST(MainMenu, BalanceFollowsCreditsMadeElsewhereWithinAFrame) {
  MenuFixture f;
  f.prefs().setInt(keys::Coins, 250);
  f.start();
  EXPECT_EQ(f.text("Canvas/MainPanel/CoinsBadge/CoinsText"), "250");
  // Only the preference changes here and nothing tells the menu, so the label has to pick up 250 +
  // 1500 = 1750 by itself in the next frame.
  changeCoins(f.prefs(), 1500);  // a rewarded advert paid by the ad controller
  f.rt().frames(1);
  EXPECT_EQ(f.text("Canvas/MainPanel/CoinsBadge/CoinsText"), "1750");
}

TEST(MainMenu, PanelFlowFromTheMainPanelToTheShowroomAndBack) {
  MenuFixture f;
  f.start();
  // One press and the state it must leave: panels missing from shown have to be hidden, and mode
  // is the stored preference after the press.
  struct Step {
    std::string press;
    std::vector<std::string> shown;
    int mode;  // -1: not written yet
  };
  const std::vector<Step> steps = {
      {"Canvas/MainPanel/PlayButton", {"Canvas/ModePanel"}, -1},
      {"Canvas/ModePanel/BackButton", {"Canvas/MainPanel"}, -1},
      {"Canvas/MainPanel/PlayButton", {"Canvas/ModePanel"}, -1},
      {"Canvas/ModePanel/ChallengeModeButton", {"Canvas/BullSelectionPanel"}, 1},
      {"Canvas/BullSelectionPanel/BackButton", {"Canvas/ModePanel"}, 1},
      {"Canvas/ModePanel/FreeModeButton", {"Canvas/BullSelectionPanel"}, 0},
  };
  // No step opens the level panel; it is listed so that each step also proves it stays closed.
  const std::vector<std::string> panels = {"Canvas/MainPanel", "Canvas/ModePanel", "Canvas/BullSelectionPanel",
                                           "Canvas/LevelSelectionPanel"};
  int clicks = f.clicks();
  for (const Step& s : steps) {
    ASSERT_TRUE(f.press(s.press)) << s.press;
    for (const auto& p : panels)
      EXPECT_EQ(f.active(p), std::find(s.shown.begin(), s.shown.end(), p) != s.shown.end()) << s.press << " " << p;
    // The mode outlives going back: Challenge stores 1, Back leaves it, and Free then overwrites
    // it with 0. Before a mode is chosen the key must not exist at all, which a default value
    // would hide.
    if (s.mode >= 0) EXPECT_EQ(f.prefs().getInt(keys::Mode, -1), s.mode) << s.press;
    else EXPECT_FALSE(f.prefs().hasKey(keys::Mode)) << s.press;
    // The running count demands exactly one click sound per press, Back buttons included.
    EXPECT_EQ(f.clicks(), ++clicks) << s.press;
  }
}

TEST(MainMenu, OverlaysOpenOverThePanelAndClose) {
  MenuFixture f;
  f.start();
  ASSERT_TRUE(f.press("Canvas/MainPanel/SettingsButton"));
  EXPECT_TRUE(f.active("Canvas/SettingsPanel"));
  ASSERT_TRUE(f.press("Canvas/SettingsPanel/Card/CloseButton"));
  EXPECT_FALSE(f.active("Canvas/SettingsPanel"));
  ASSERT_TRUE(f.press("Canvas/MainPanel/StoreButton"));
  EXPECT_TRUE(f.active("Canvas/StorePanel"));
  EXPECT_TRUE(f.active("Canvas/MainPanel"));
  ASSERT_TRUE(f.press("Canvas/StorePanel/Card/BackButton"));
  EXPECT_FALSE(f.active("Canvas/StorePanel"));
  // Counted only from here, so the settings and store presses above do not affect the check at the
  // end.
  int clicks = f.clicks();
  ASSERT_TRUE(f.press("Canvas/MainPanel/QuitButton"));
  EXPECT_TRUE(f.active("Canvas/QuitPanel"));
  ASSERT_TRUE(f.press("Canvas/QuitPanel/Card/NoButton"));
  EXPECT_FALSE(f.active("Canvas/QuitPanel"));
  EXPECT_FALSE(f.engine().quitRequested());
  // No has closed the question, so it must be opened again before Yes can be pressed.
  f.press("Canvas/MainPanel/QuitButton");
  ASSERT_TRUE(f.press("Canvas/QuitPanel/Card/YesButton"));
  EXPECT_TRUE(f.engine().quitRequested());
  EXPECT_EQ(f.clicks(), clicks);  // the quit question is silent
}

TEST(MainMenu, RacingModeLoadsItsSceneAtTheEndOfTheFrame) {
  MenuFixture f;
  f.start();
  f.press("Canvas/MainPanel/PlayButton");
  ASSERT_TRUE(f.press("Canvas/ModePanel/RacingModeButton"));
  // The press only requests the scene; the switch happens while the next frame runs.
  EXPECT_EQ(f.engine().activeScene().name(), "Home");
  f.rt().frames(1);
  EXPECT_EQ(f.engine().activeScene().name(), "RacingMode");
}

TEST(MainMenu, AdvertButtonsKeepTheirOwnActionAndAskForAnInterstitial) {
  MenuFixture f;
  // Uses open instead of start so that the controller is assigned after the components wake but
  // before their first frame.
  f.open();
  f.menu().GpPlugin = f.persistent<FakeAdController>("Ads");
  f.rt().frames(1);
  int clicks = f.clicks();
  ASSERT_TRUE(f.press("Canvas/MainPanel/MoreGamesButton"));
  EXPECT_EQ(f.clicks(), clicks + 1);
  f.press("Canvas/MainPanel/PlayButton");
  ASSERT_TRUE(f.press("Canvas/ModePanel/BackButton"));
  EXPECT_TRUE(f.active("Canvas/MainPanel"));
  ASSERT_TRUE(f.press("Canvas/MainPanel/FreeCoinsButton"));
  // Four presses leave three calls, in this order; the rewarded advert is asked for with index 0.
  EXPECT_EQ(adCalls(), (std::vector<std::string>{"ShowInterstitial", "ShowInterstitial", "ShowRewardedAd 0"}));
}

TEST(MainMenu, WithoutAnAdControllerAdvertButtonsOnlyDoTheirOwnAction) {
  MenuFixture f;
  f.start();
  int clicks = f.clicks();
  ASSERT_TRUE(f.press("Canvas/MainPanel/MoreGamesButton"));
  ASSERT_TRUE(f.press("Canvas/MainPanel/FreeCoinsButton"));
  // Two presses but one click: More Games sounds, Free Coins does not.
  EXPECT_EQ(f.clicks(), clicks + 1);
  EXPECT_TRUE(adCalls().empty());
  EXPECT_TRUE(f.problems().empty());
}

TEST(MainMenu, HidesTheMediumRectangleAtOnceAndShowsTheBannerAfterOneAndThreeSeconds) {
  MenuFixture f;
  f.persistent<FakeBanner>("Banner");
  f.persistent<FakeMediumLoader>("MediumLoader");
  f.start();
  EXPECT_EQ(adCalls(), (std::vector<std::string>{"hide medium rectangle"}));
  f.rt().seconds(0.95f);
  EXPECT_EQ(adCalls().size(), 1u);
  // Brings the wait to 3.45 s, past both the one-second and the three-second call.
  f.rt().seconds(2.5f);
  ASSERT_EQ(adCalls().size(), 3u);
  // A zero result from rfind with position 0 means "starts with"; the digits after the first
  // decimal depend on the frame in which the call fell.
  EXPECT_EQ(adCalls()[1].rfind("banner at 1.0", 0), 0u) << adCalls()[1];
  EXPECT_EQ(adCalls()[2].rfind("banner at 3.0", 0), 0u) << adCalls()[2];
}

TEST(MainMenu, LeavingTheSceneEarlyDropsThePendingBannerCalls) {
  MenuFixture f;
  f.persistent<FakeBanner>("Banner");
  f.start();
  // Lies between the two banner calls, so one has been made and one is pending.
  f.rt().seconds(1.5f);
  f.engine().loadScene("GamePlay");
  // Reaches 4.5 s in all. The banner object survives the scene change and could still record a
  // call, so a count of one shows that the pending call went with the menu.
  f.rt().seconds(3.0f);
  EXPECT_EQ(f.engine().activeScene().name(), "GamePlay");
  EXPECT_EQ(adCalls().size(), 1u);
  EXPECT_TRUE(f.problems().empty());
}

TEST(MainMenu, ShareSheetMakesTheIntentCallsInOrderWithTheStoreLink) {
  MenuFixture f;
  f.start();
  // Drops whatever was recorded during start, leaving only the calls made by the press.
  f.bridge.clear();
  int clicks = f.clicks();
  ASSERT_TRUE(f.press("Canvas/MainPanel/ShareButton"));
  const std::string link = "https://play.google.com/store/apps/details?id=com.hornstorm.game";
  // Each object returned gets the next handle number, while string constants get none. The intent
  // is @2 and every setter is called on it; the handles @3 to @6 that the setters return are not
  // used again. The chooser @9 is what the activity @8 finally starts.
  EXPECT_EQ(f.bridge.lines(),
            (std::vector<std::string>{
                "class android.content.Intent -> @1",
                "new android.content.Intent() -> @2",
                "get android.content.Intent.ACTION_SEND -> \"android.intent.action.SEND\"",
                "call @2.setAction(\"android.intent.action.SEND\") -> @3",
                "call @2.setType(\"text/plain\") -> @4",
                "get android.content.Intent.EXTRA_SUBJECT -> \"android.intent.extra.SUBJECT\"",
                "call @2.putExtra(\"android.intent.extra.SUBJECT\", \"Hornstorm Game\") -> @5",
                "get android.content.Intent.EXTRA_TEXT -> \"android.intent.extra.TEXT\"",
                "call @2.putExtra(\"android.intent.extra.TEXT\", \"" + link + "\") -> @6",
                "class com.hornstorm.engine.GameActivity -> @7",
                "get com.hornstorm.engine.GameActivity.currentActivity -> @8",
                "static android.content.Intent.createChooser(@2, \"Share this Game with your friend\") -> @9",
                "call @8.startActivity(@9) -> @10",
            }));
  EXPECT_EQ(f.clicks(), clicks);
}

TEST(MainMenu, ShareSheetWithoutARunningActivityStartsNothing) {
  MenuFixture f;
  f.bridge.activityAvailable = false;
  f.start();
  f.menu().ShareCode();
  ASSERT_FALSE(f.bridge.lines().empty());
  // With the null activity as the last recorded line, neither createChooser nor startActivity can
  // have followed.
  EXPECT_EQ(f.bridge.lines().back(), "get com.hornstorm.engine.GameActivity.currentActivity -> null");
  EXPECT_TRUE(f.problems().empty());
}

TEST(MainMenu, RatingOpensTheStorePageWithTheIdentifierEncoded) {
  // A desktop opens the web page; a platform with a store app gets the store app's own link.
  struct Case {
    bool storeApp;
    std::string id, link;
  };
  // In the awkward identifier the space becomes %20, & becomes %26, = becomes %3D and / becomes
  // %2F, while dots and letters stay. Unencoded, the & would begin a second query parameter.
  for (const Case& c : {Case{false, "com.hornstorm.game", "https://play.google.com/store/apps/details?id=com.hornstorm.game"},
                        Case{false, "a b&c=d/../x", "https://play.google.com/store/apps/details?id=a%20b%26c%3Dd%2F..%2Fx"},
                        Case{true, "com.hornstorm.game", "market://details?id=com.hornstorm.game"},
                        Case{true, "a b&c=d/../x", "market://details?id=a%20b%26c%3Dd%2F..%2Fx"}}) {
    MenuFixture f;
    f.opener.storeApp = c.storeApp;
    f.rt().assets->setSetting("appId", c.id);
    f.start();
    int clicks = f.clicks();
    ASSERT_TRUE(f.press("Canvas/MainPanel/RateButton"));
    EXPECT_EQ(f.opener.opened, (std::vector<std::string>{c.link}));
    EXPECT_EQ(f.clicks(), clicks + 1);
  }
}

TEST(MainMenu, SpinCanvasHandsBackToTheMainCanvasOneSecondAfterTheClaim) {
  MenuFixture f;
  f.start();
  ASSERT_TRUE(f.press("Canvas/MainPanel/SpinButton"));
  EXPECT_TRUE(f.active("SpinCanvas"));
  EXPECT_FALSE(f.active("Canvas"));
  // Switches off the component as well as the already inactive object, so the return must restore
  // both; the last two checks look at each separately.
  f.at("Canvas")->getComponent<Canvas>()->setEnabled(false);
  // The claim is offered once the wheel has come to rest (at most 4 s) and a second has passed.
  EXPECT_FALSE(f.active("SpinCanvas/ClaimButton"));
  ASSERT_TRUE(f.press("SpinCanvas/SpinButton"));
  // Covers the longest spin of 4 s plus the one-second pause before the claim appears.
  f.rt().seconds(5.1f);
  ASSERT_TRUE(f.press("SpinCanvas/ClaimButton"));
  // Still on the spin canvas 0.95 s after the claim, back on the main one by 1.05 s.
  f.rt().seconds(0.95f);
  EXPECT_TRUE(f.active("SpinCanvas"));
  f.rt().seconds(0.1f);
  EXPECT_FALSE(f.active("SpinCanvas"));
  EXPECT_TRUE(f.active("Canvas"));
  EXPECT_TRUE(f.at("Canvas")->getComponent<Canvas>()->enabled());
}

}  // namespace
}  // namespace hs::test
