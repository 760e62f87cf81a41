/*
 * Exercises the timed gift on the Home scene: a stored time stamp decides at load whether the gift
 * is open, pressing an offer pays the amount shuffled behind it, and the payment writes a new
 * stamp that closes the gift. The fixture fixes the clock, and preferences last across its loads,
 * so a test sets clock and stamp first, then loads, then looks. The last two tests set their own
 * amounts to check the payment and the shuffle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "menus/PrefKeys.h"
#include "menus/scaffolding/GameFixture.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/Pulse.h"
#include "rewards/RANDOMREWARD.h"

namespace hs::test {
namespace {

const std::string kCard = "Canvas/GiftPanel/Card/";

// The menu scene's random gift, first started at 10:00 on 24 December 2026.
struct GiftFixture : GameFixture {
  GiftFixture() { clock->set({2026, 12, 24, 10, 0, 0}); }
  void load() {
    // A failed ASSERT returns from load() only, and needs it to return void; the test itself goes
    // on.
    ASSERT_TRUE(engine().loadSceneNow("Home"));
    rt().frames(1);
  }
  GameObject* at(const std::string& path) { return engine().findByPath(path); }
  RANDOMREWARD& gift() { return *at("Rewards")->getComponent<RANDOMREWARD>(); }
  Pulse& pulse() { return *at("Canvas/MainPanel/GiftButton/Animation")->getComponent<Pulse>(); }
  Button& entry() { return *at("Canvas/MainPanel/GiftButton")->getComponent<Button>(); }
  // Available as the menu shows it: entry button, marker and the panel's notice agree.
  bool available() {
    // The button is taken as the reference, so a mismatch names the sign that disagrees with it.
    const bool open = entry().interactable;
    EXPECT_EQ(open, at("Canvas/MainPanel/GiftButton/Notification")->activeSelf());
    EXPECT_EQ(open, !at(kCard + "NotAvailable")->activeSelf());
    EXPECT_EQ(open, gift().isRewardReady);
    EXPECT_EQ(open, pulse().enabled());
    return open;
  }
  int coins() { return rt().prefs->getInt(keys::Coins); }
};

TEST(RANDOMREWARD, IsOfferedTwentyHoursAfterTheFirstStartAtTheNextLoad) {
  GiftFixture f;
  f.load();
  EXPECT_EQ(f.rt().prefs->getString(keys::RandomReward), "12/24/2026 10:00:00 AM");
  EXPECT_FALSE(f.available());
  EXPECT_EQ(f.at("Canvas/MainPanel/GiftButton/Picture")->getComponent<Image>()->sprite,
            f.engine().assets().sprite("gift_unavailable"));
  // Due while the menu stays open: offered only once the menu loads again.
  f.clock->set({2026, 12, 25, 6, 0, 0});
  f.rt().seconds(30.0f);
  EXPECT_FALSE(f.available());
  struct Case {
    LocalDateTime now;
    // Counted from the stamp of the first start: 19:59:59 is too short, exactly 20 hours is
    // enough, and a clock set back before the stamp offers nothing. The loads must not renew the
    // stamp, or the second case would be one second old.
    bool available;
  } cases[] = {{{2026, 12, 25, 5, 59, 59}, false}, {{2026, 12, 25, 6, 0, 0}, true}, {{2026, 12, 24, 9, 0, 0}, false}};
  for (const Case& c : cases) {
    f.clock->set(c.now);
    f.load();
    EXPECT_EQ(f.available(), c.available) << c.now.iso();
  }
}

TEST(RANDOMREWARD, PaysTheAmountBehindTheChosenButtonAndClosesAtOnce) {
  for (int button = 0; button < 4; ++button) {
    GiftFixture f;
    // A stamp 24 hours before the fixture's clock makes the gift due at this load.
    f.rt().prefs->setString(keys::RandomReward, "12/23/2026 10:00:00 AM");
    f.rt().prefs->setInt(keys::Coins, 7);
    f.load();
    ASSERT_TRUE(f.available());
    // Read after the load, because starting the component shuffles the amounts.
    const int amount = f.gift().MyRandomArray[static_cast<std::size_t>(button)];
    // Later than the load, so the new stamp can only match if it is taken at the payment; the noon
    // hour is written as 12 PM.
    f.clock->set({2026, 12, 24, 12, 30, 5});
    ASSERT_TRUE(f.entry().press());
    ASSERT_TRUE(f.at(kCard + "Offers/Offer" + std::to_string(button + 1))->getComponent<Button>()->press());
    EXPECT_EQ(f.coins(), 7 + amount);
    EXPECT_EQ(f.at(kCard + "Congrats/RewardText")->getComponent<Text>()->text,
              "Congrats! " + std::to_string(amount) + "coins has been added");
    EXPECT_TRUE(f.at(kCard + "Congrats")->activeSelf());
    EXPECT_EQ(f.rt().prefs->getString(keys::RandomReward), "12/24/2026 12:30:05 PM");
    EXPECT_FALSE(f.available());
  }
}

TEST(RANDOMREWARD, FiftyCoinsReadAsTheCongratulationSays) {
  GiftFixture f;
  f.load();
  // A single amount leaves index 0 valid and makes index 1 the first one out of range.
  f.gift().MyRandomArray = {50};
  f.gift().GiveRewardButton(0);
  EXPECT_EQ(f.coins(), 50);
  EXPECT_EQ(f.at(kCard + "Congrats/RewardText")->getComponent<Text>()->text, "Congrats! 50coins has been added");
  // An offer beyond the amounts pays nothing and says so once.
  f.gift().GiveRewardButton(1);
  EXPECT_EQ(f.coins(), 50);
  int warnings = 0;
  for (const auto& l : f.rt().log.lines()) warnings += l.level == LogLevel::Warning;
  EXPECT_EQ(warnings, 1);
}

// Each load shuffles anew: over many loads every amount sits behind every button about equally
// often, and the amounts themselves never change.
TEST(RANDOMREWARD, ShufflesTheAmountsOnEveryStart) {
  GameFixture f;
  const std::vector<int32_t> amounts = {10, 20, 50, 100};
  std::map<std::pair<int, int32_t>, int> behind;
  const int loads = 2000;
  for (int i = 0; i < loads; ++i) {
    auto* gift = f.engine().createObject("Gift")->addComponent<RANDOMREWARD>();
    // Set before the first frame, in which the component starts and shuffles.
    gift->MyArray = amounts;
    f.rt().frames(1);
    ASSERT_EQ(gift->MyArray, amounts);
    std::vector<int32_t> sorted = gift->MyRandomArray;
    std::sort(sorted.begin(), sorted.end());
    // Equal once sorted: the shuffle neither loses nor repeats an amount.
    ASSERT_EQ(sorted, amounts);
    for (int b = 0; b < 4; ++b) ++behind[{b, gift->MyRandomArray[static_cast<std::size_t>(b)]}];
    f.engine().destroy(&gift->gameObject());
  }
  // Four buttons times four amounts: each pairing came up at least once.
  ASSERT_EQ(behind.size(), 16u);
  // With 2000 loads the standard deviation of a share of 0.25 is about 0.01, so the tolerance
  // leaves roughly four of them.
  for (const auto& [where, n] : behind) EXPECT_NEAR(n / static_cast<double>(loads), 0.25, 0.04) << where.first;
}

}  // namespace
}  // namespace hs::test
