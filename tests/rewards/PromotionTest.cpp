/*
 * Checks when a promotional picture comes up: the fixture builds a panel with chosen offers and a
 * stored remove-ads value, then opens and closes it, recording after each opening whether the
 * picture shows. A separate test loads the Home scene twice in one engine to show how long the
 * opening count lives.
 */
#include <gtest/gtest.h>

#include "menus/PrefKeys.h"
#include "menus/scaffolding/GameFixture.h"
#include "platform/engine/GameObject.h"
#include "rewards/PromoAdsRemove.h"

namespace hs::test {
namespace {

struct PromoFixture : GameFixture {
  PromoFixture(bool removeAds, bool unlockLevels, bool unlockBulls, int storedRemoveAds) {
    // A negative value leaves the key absent, a different case from a stored 0.
    if (storedRemoveAds >= 0) rt().prefs->setInt(keys::RemoveAds, storedRemoveAds);
    panel = engine().createObject("Panel");
    picture = engine().createObject("Picture");
    picture->setActive(false);
    // Inactive before the component is added, so openings() makes its first activation.
    panel->setActive(false);
    promo = panel->addComponent<PromoAdsRemove>();
    promo->promotionalImage = picture;
    promo->isRemoveAds = removeAds;
    promo->isUnlockLevels = unlockLevels;
    promo->isUnlockBulls = unlockBulls;
  }
  // Opens the panel `times` times; "x" where the picture came up, the player closing it each time.
  std::string openings(int times) {
    std::string s;
    for (int i = 0; i < times; ++i) {
      panel->setActive(true);
      s += picture->activeSelf() ? 'x' : '.';
      promo->ClosePromo();
      panel->setActive(false);
    }
    return s;
  }
  GameObject* panel;
  GameObject* picture;
  PromoAdsRemove* promo;
};

TEST(PromoAdsRemove, ShowsOnTheFirstAndThenEveryThirdOpeningWhileItHasSomethingToOffer) {
  struct Case {
    bool removeAds, unlockLevels, unlockBulls;
    int storedRemoveAds;  // -1: absent
    std::string seen;
  };
  // With only remove-ads on offer, a stored 1 or 2 silences the picture; a level or bull offer
  // still brings it up on openings 1, 4 and 7.
  for (const Case& c : {Case{true, false, false, -1, "x..x..x.."}, Case{true, false, false, 1, "........."},
                        Case{true, false, false, 2, "........."}, Case{true, true, false, 1, "x..x..x.."},
                        Case{false, false, true, 1, "x..x..x.."}, Case{false, false, false, 0, "........."}}) {
    PromoFixture f(c.removeAds, c.unlockLevels, c.unlockBulls, c.storedRemoveAds);
    EXPECT_EQ(f.openings(9), c.seen) << c.removeAds << c.unlockLevels << c.unlockBulls << c.storedRemoveAds;
  }
}

TEST(PromoAdsRemove, TheCountStartsAgainWithEachLoadOfTheMenu) {
  GameFixture f;
  for (int load = 0; load < 2; ++load) {
    ASSERT_TRUE(f.engine().loadSceneNow("Home"));
    // A count kept from the first load would make this opening number 2, where the picture stays
    // hidden.
    EXPECT_TRUE(f.engine().findByPath("Canvas/RemoveAdsPromo")->activeSelf()) << load;
  }
}

}  // namespace
}  // namespace hs::test
