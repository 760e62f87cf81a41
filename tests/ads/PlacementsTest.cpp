/*
 * Drives the banner and medium rectangle components against the scripted ad network, frame by
 * frame, and checks what they leave created, visible and logged. A test adds components to an
 * empty scene, starts the SDK before or after them and runs frames so that start-up work and
 * delayed calls happen. Where visibility matters, it then fills the waiting views and asks the
 * network what is on screen. The order of these steps decides the result: a component that finds
 * the SDK ready behaves differently from one that has to wait for its report.
 */
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/BannerController.h"
#include "ads/MeduimAdLoader.h"
#include "ads/MeduimAdShower.h"
#include "ads/MeduimRectangleBanner.h"
#include "ads/MrecRangle.h"
#include "ads/bannerscriptNew.h"
#include "platform/engine/Engine.h"

namespace hs::test {
namespace {

// Held as a std::string because logged() takes one; the tests count this line to count shows.
const std::string kShow(bannerscriptNew::kShowLine);

struct PlacementFixture : AdsFixture {
  const std::string& banner() { return ids().bannerAdUnitId; }
  const std::string& mrec() { return ids().mrecAdUnitId; }
  // False both for an id the network does not know, where unit() gives null, and for a unit known
  // but not yet created, so a test can ask before the SDK has started.
  bool created(const std::string& id) {
    const AdNetwork::Unit* u = net().unit(id);
    return u && u->created;
  }
  // Fills every view asked for, so visibility follows the last show or hide request.
  void fillViews() {
    // The right-hand call is made when no banner was filled, and the loop ends on the pass where
    // neither call fills anything, so waiting views of both formats are used up however many there
    // are.
    while (net().fillPending(AdFormat::Banner) || net().fillPending(AdFormat::MRec)) {
    }
    frames(1);
  }
};

TEST(bannerscriptNew, BeforeTheSdkIsReadyItStartsItAndCreatesTheBannerOnlyWhenItReports) {
  PlacementFixture f;
  f.add<bannerscriptNew>();
  f.frames(1);  // first run: the SDK is asked to start
  EXPECT_FALSE(f.created(f.banner()));
  EXPECT_EQ(f.logged(kShow), 0u);
  f.frames(1);  // the SDK reports
  EXPECT_EQ(f.logged("Ad SDK initialised"), 1u);
  EXPECT_TRUE(f.created(f.banner()));
  f.fillViews();
  // Runs just past the last delayed show at 5 s. The SDK was not ready at the first run, so there
  // was no show at once and the count is three, not the four of the next test.
  f.rt().seconds(5.1f);
  EXPECT_EQ(f.logged(kShow), 3u);  // 2, 3 and 5 s
  EXPECT_TRUE(f.net().isVisible(f.banner()));
}

TEST(bannerscriptNew, AfterTheSdkIsReadyItShowsAtOnceAndThreeTimesMore) {
  PlacementFixture f;
  f.initialiseSdk();
  f.add<bannerscriptNew>();
  f.frames(1);
  EXPECT_TRUE(f.created(f.banner()));
  EXPECT_EQ(f.logged(kShow), 1u);
  EXPECT_EQ(f.logged("Ad SDK initialised"), 0u);
  f.rt().seconds(5.1f);
  EXPECT_EQ(f.logged(kShow), 4u);
  // Four shows but one loaded handler: showing again does not attach another.
  EXPECT_EQ(f.net().bannerEvents().loaded.size(), 1u);
}

TEST(bannerscriptNew, ALaterCopyRemovesItselfAndItsRemovalShowsTheBanner) {
  PlacementFixture f;
  f.initialiseSdk();
  auto* first = f.add<bannerscriptNew>();
  // Six seconds is past the last delayed show at 5 s, so lines added after this point come from
  // the copy alone.
  f.rt().seconds(6.0f);
  f.add<bannerscriptNew>("Later");
  f.frames(2);
  EXPECT_EQ(bannerscriptNew::instance.get(), first);
  EXPECT_EQ(f.engine().find("Later"), nullptr);
  // The first's four lines, the copy's show at start-up, then its removal's.
  EXPECT_EQ(f.logged(kShow), 6u);
  f.rt().seconds(6.0f);
  EXPECT_EQ(f.logged(kShow), 6u);  // the copy's delayed shows went with it
}

TEST(MeduimAdLoader, HidesItsAdvertHalfASecondAfterItFirstRunsAndALaterCopyDoesNot) {
  PlacementFixture f;
  f.initialiseSdk();
  auto* loader = f.add<MeduimAdLoader>();
  f.frames(2);
  f.fillViews();
  loader->ShowMrec();
  EXPECT_TRUE(f.net().isVisible(f.mrec()));
  // Together with the frames already run, this passes the half-second mark counted from the
  // loader's first run.
  f.rt().seconds(0.5f);
  EXPECT_FALSE(f.net().isVisible(f.mrec()));

  loader->ShowMrec();
  // The first loader's hide is spent by now. If the copy ran one of its own, the advert shown
  // above would vanish within the second that follows.
  f.add<MeduimAdLoader>("Later");
  f.rt().seconds(1.0f);
  EXPECT_EQ(MeduimAdLoader::instance.get(), loader);
  EXPECT_EQ(f.engine().find("Later"), nullptr);
  EXPECT_TRUE(f.net().isVisible(f.mrec()));
}

TEST(MeduimAdShower, APanelWithAShowerSwapsTheBannerForTheMediumRectangle) {
  PlacementFixture f;
  f.initialiseSdk();
  f.add<bannerscriptNew>();
  f.add<MeduimAdLoader>();
  // Lets the banner's last delayed show (5 s) and the loader's hide (0.5 s) go by, so that neither
  // changes what is visible during the steps below.
  f.rt().seconds(6.0f);
  f.fillViews();
  GameObject* panel = f.engine().createObject("Panel");
  // Closed before the shower is added, so that adding it does not count as an opening; the loop
  // makes the first one.
  panel->setActive(false);
  panel->addComponent<MeduimAdShower>();
  struct Step {
    bool open, mrec, banner;
  };
  // The third step repeats the first to show that closing the panel leaves everything ready for
  // another swap. No frame runs between setActive and the checks, so the swap has to happen inside
  // that call.
  for (const Step& s : {Step{true, true, false}, Step{false, false, true}, Step{true, true, false}}) {
    panel->setActive(s.open);
    EXPECT_EQ(f.net().isVisible(f.mrec()), s.mrec) << s.open;
    EXPECT_EQ(f.net().isVisible(f.banner()), s.banner) << s.open;
  }
}

TEST(MeduimAdShower, WithoutALoaderItDoesNothing) {
  PlacementFixture f;
  f.initialiseSdk();
  auto* banner = f.add<bannerscriptNew>();
  f.rt().seconds(6.0f);
  f.fillViews();
  GameObject* panel = f.engine().createObject("Panel");
  panel->setActive(false);
  panel->addComponent<MeduimAdShower>();
  // Without a loader there is no rectangle to put in the banner's place, so hiding the banner here
  // would leave no advert on screen.
  panel->setActive(true);
  EXPECT_TRUE(f.net().isVisible(f.banner()));
  (void)banner;
}

TEST(BannerController, OnlyHideBannerTHidesTheSecondBanner) {
  struct Case {
    void (BannerController::*hide)();
    bool visibleAfter;
  };
  // Both methods write the same hide line, so the log cannot tell them apart; the difference is in
  // what the network still shows.
  for (const Case& c : {Case{&BannerController::HideBanner, true}, Case{&BannerController::HideBannerT, false}}) {
    PlacementFixture f;
    auto* controller = f.add<BannerController>();
    f.frames(1);
    EXPECT_FALSE(f.created(f.ids().secondBannerAdUnitId));  // it never starts the SDK itself
    // The SDK starts after the controller has run once, so its report is what makes the controller
    // create the banner.
    f.initialiseSdk();
    EXPECT_TRUE(f.created(f.ids().secondBannerAdUnitId));
    f.fillViews();
    controller->ShowBanner();
    EXPECT_TRUE(f.net().isVisible(f.ids().secondBannerAdUnitId));
    (controller->*c.hide)();
    EXPECT_EQ(f.net().isVisible(f.ids().secondBannerAdUnitId), c.visibleAfter);
    EXPECT_EQ(f.logged(std::string(BannerController::kHideLine)), 1u);
    EXPECT_EQ(f.logged(std::string(BannerController::kShowLine)), 1u);
  }
}

TEST(BannerController, ALaterCopyStaysAliveAndTheFirstKeepsTheInstance) {
  PlacementFixture f;
  auto* first = f.add<BannerController>();
  f.add<BannerController>("Later");
  f.frames(2);
  EXPECT_EQ(BannerController::Instance.get(), first);
  // Unlike bannerscriptNew and MeduimAdLoader, a second controller does not remove its object; it
  // just leaves the instance alone.
  EXPECT_NE(f.engine().find("Later"), nullptr);
}

// Disabling or destroying a scene's own medium rectangle hides it with "ddisable" each time.
template <class T>
void disableAndDestroy() {
  PlacementFixture f;
  f.initialiseSdk();
  GameObject* holder = f.engine().createObject("Holder");
  auto* placement = holder->addComponent<T>();
  f.frames(2);
  f.fillViews();
  placement->ToggleMRecVisibility(true);
  // Takes the id from whatever view is now visible, so the helper need not know which unit T uses.
  // With no view the id is empty and the assert ends the helper.
  std::string id = f.net().visibleViews().empty() ? std::string() : f.net().visibleViews().front()->id;
  ASSERT_FALSE(id.empty());
  placement->setEnabled(false);
  EXPECT_FALSE(f.net().isVisible(id));
  EXPECT_EQ(f.logged("ddisable"), 1u);
  placement->setEnabled(true);
  // Shown again so that the hide caused by the destroy can be seen; the view would be hidden
  // already otherwise.
  placement->ToggleMRecVisibility(true);
  f.engine().destroy(holder);
  f.frames(1);
  EXPECT_FALSE(f.net().isVisible(id));
  EXPECT_EQ(f.logged("ddisable"), 3u);  // the destroy disables, then destroys
}

TEST(MrecRangle, DisablingAndDestroyingHideItsAdvert) { disableAndDestroy<MrecRangle>(); }
TEST(MeduimRectangleBanner, DisablingAndDestroyingHideItsAdvert) { disableAndDestroy<MeduimRectangleBanner>(); }

// Every enabling that finds the SDK ready adds a set of handlers; so does the announcement the
// network makes to the placement's first run, and the first run itself for the banner kind.
TEST(MRecPlacement, HandlerSetsAccumulateWithEveryEnabling) {
  struct Case {
    bool banner;  // MeduimRectangleBanner, else MrecRangle
    int enablings;
    std::size_t sets;
  };
  // Sets are the enablings plus one for the announcement, plus one more for the banner kind:
  // {true, 2, 4} is 2 + 1 + 1.
  const Case cases[] = {{false, 1, 2}, {false, 2, 3}, {true, 1, 3}, {true, 2, 4}};
  for (const Case& c : cases) {
    PlacementFixture f;
    f.initialiseSdk();
    GameObject* holder = f.engine().createObject("Holder");
    Component* p = c.banner ? static_cast<Component*>(holder->addComponent<MeduimRectangleBanner>())
                            : static_cast<Component*>(holder->addComponent<MrecRangle>());
    f.frames(2);
    // Counts from 1 because adding the component was the first enabling.
    for (int i = 1; i < c.enablings; ++i) {
      p->setEnabled(false);
      p->setEnabled(true);
    }
    EXPECT_EQ(f.net().mrecEvents().loaded.size(), c.sets) << c.banner << c.enablings;
    f.fillViews();
    // One load calls the handler of every set, so four sets turn a single advert into four lines.
    EXPECT_EQ(f.logged("MRec ad loaded"), c.sets) << c.banner << c.enablings;
  }
}

TEST(MrecRangle, BeforeTheSdkIsReadyItCreatesNothingUntilItReports) {
  PlacementFixture f;
  f.add<MrecRangle>();
  EXPECT_FALSE(f.created(f.mrec()));
  f.frames(2);
  EXPECT_TRUE(f.created(f.mrec()));
  // One set, against two when the SDK is ready beforehand: the enabling found no SDK and added
  // none.
  EXPECT_EQ(f.net().mrecEvents().loaded.size(), 1u);
}

}  // namespace
}  // namespace hs::test
