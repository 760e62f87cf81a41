/*
 * Checks small scene helpers against the real game content: the splash delay, scene lookup, a
 * self-removing overlay, panel switching, screen conversion and a store link. Each test builds its
 * own GameFixture and, apart from the scene tests, adds the component under test to a fresh
 * object. Time passes only through the frames a test runs, so delays can be pinned to a single
 * frame.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "menus/AppController.h"
#include "menus/DestroyAdsLoadPannel.h"
#include "menus/GamePlayTestScreen.h"
#include "menus/staticAd.h"
#include "platform/services/UrlOpener.h"

namespace hs::test {
namespace {

TEST(SceneSwitch, SplashLoadsTheMenuAfterItsTimeInGameSeconds) {
  GameFixture f;
  ASSERT_TRUE(f.engine().loadSceneNow(0));
  f.engine().time().setTimeScale(0.0f);
  // Ten seconds of frames at time scale zero must not advance the splash, which shows that its
  // delay follows game time.
  f.rt().frames(600);
  EXPECT_EQ(f.engine().activeScene().name(), "Splash");
  f.engine().time().setTimeScale(1.0f);
  // At 60 frames a second this is one frame short of three seconds; two more frames cross the
  // limit.
  f.rt().frames(179);
  EXPECT_EQ(f.engine().activeScene().name(), "Splash");
  f.rt().frames(2);
  EXPECT_EQ(f.engine().activeScene().name(), "Home");
  EXPECT_EQ(f.engine().activeScene().buildIndex(), 1);
}

TEST(SceneList, HomeInLowerCaseReachesTheMenuScene) {
  GameFixture f;
  ASSERT_TRUE(f.engine().loadSceneNow("home"));
  // The lookup ignores case, but the scene keeps the spelling of the list.
  EXPECT_EQ(f.engine().activeScene().name(), "Home");
}

TEST(DestroyAdsLoadPannel, OverlayGoesForGood0Point3SecondsAfterItIsShown) {
  GameFixture f;
  GameObject* overlay = f.engine().createObject("Overlay");
  // Hidden before the component is added, so the countdown cannot begin until the overlay is
  // shown.
  overlay->setActive(false);
  overlay->addComponent<DestroyAdsLoadPannel>();
  Ref<GameObject> ref(overlay);
  // Half a second, longer than the 0.3 s delay, passes without effect while hidden.
  f.rt().frames(30);
  EXPECT_TRUE(ref);  // not shown yet
  overlay->setActive(true);
  f.rt().frames(17, 0.0175f);  // 0.2975 s
  EXPECT_TRUE(ref);
  // The eighteenth frame brings the total to 0.315 s; the Ref then turns false because the object
  // is destroyed, not merely hidden.
  f.rt().frames(1, 0.0175f);
  EXPECT_FALSE(ref);
}

TEST(GamePlayTestScreen, PanelsSwitchAndBackRestoresTheGame) {
  GameFixture f;
  GameObject* root = f.engine().createObject("Screen");
  auto* screen = root->addComponent<GamePlayTestScreen>();
  GameObject* pause = f.engine().createObject("Pause", root);
  GameObject* over = f.engine().createObject("Over", root);
  GameObject* success = f.engine().createObject("Success", root);
  GameObject* on = f.engine().createObject("On", root);
  screen->pasuePannel = pause;
  screen->gameOverPannel = over;
  screen->gameSuccessPannel = success;
  screen->gameOn = on;
  // Starts from normal play, with only the gameOn object active.
  for (auto* p : {pause, over, success}) p->setActive(false);
  screen->btnGameSuccess();
  EXPECT_TRUE(success->activeSelf());
  EXPECT_FALSE(on->activeSelf());
  screen->btnBack();
  EXPECT_FALSE(success->activeSelf() || over->activeSelf() || pause->activeSelf());
  EXPECT_TRUE(on->activeSelf());
  screen->btnBackMainMenu();
  // The scene change is carried out in the next frame, not inside the button call.
  f.rt().frames(1);
  EXPECT_EQ(f.engine().activeScene().name(), "Home");
}

TEST(AppController, ConvertsAgainstTheReferenceScreen) {
  GameFixture f;
  f.engine().setScreenSize(1920, 1080);
  // The figures imply a 1280 by 720 reference: 640 * 1920 / 1280 = 960, and 360 * 1080 / 720 =
  // 540. The R functions undo the M functions.
  EXPECT_FLOAT_EQ(AppController::getMWidth(f.engine(), 640.0f), 960.0f);
  EXPECT_FLOAT_EQ(AppController::getRWidth(f.engine(), 960.0f), 640.0f);
  EXPECT_FLOAT_EQ(AppController::getMHeight(f.engine(), 360.0f), 540.0f);
  EXPECT_FLOAT_EQ(AppController::getRHeight(f.engine(), 540.0f), 360.0f);
}

TEST(staticAd, OpensTheStorePageWithTheIdentifierEncoded) {
  GameFixture f;
  RecordingUrlOpener opener;
  f.engine().setUrlOpener(&opener);
  f.rt().assets->setSetting("storeDetailsUrl", "https://store.example/details");
  // The & and = would otherwise add a parameter of their own; encoded, the whole text remains the
  // value of id.
  f.rt().assets->setSetting("staticAdAppId", "com.example.app&x=1 2");
  auto* ad = f.engine().createObject("Ad")->addComponent<staticAd>();
  ad->OpenURLinkL();
  ASSERT_EQ(opener.opened.size(), 1u);
  EXPECT_EQ(opener.opened[0], "https://store.example/details?id=com.example.app%26x%3D1%202");
}

}  // namespace
}  // namespace hs::test
