/*
 * Drives the coin store panel of the menu scene: a pack is chosen, adverts are credited one by
 * one, and the progress texts, the balance and the stored preferences are compared. Pack 1 pays
 * 300 on each credit, pack 2 pays 1500 on the third and pack 3 pays 3000 on the fifth. Counters
 * and coins live in the preferences, which is why some tests reopen the same data directory or
 * look at the file itself. Starting values have to be stored before the scene loads and the panel
 * opens.
 */
#include <gtest/gtest.h>

#include "menus/CoinBalance.h"
#include "menus/PrefKeys.h"
#include "menus/scaffolding/GameFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "rewards/IAPPanel.h"
#include "support/PrefsOnDisk.h"
#include "support/TempDir.h"

namespace hs::test {
namespace {

// The menu scene's coin store, opened as the main menu opens it.
struct StoreFixture : GameFixture {
  // The default of -1 leaves the coin key unwritten, which differs from storing 0.
  explicit StoreFixture(std::filesystem::path dataDir = {}, int coins = -1) : GameFixture(std::move(dataDir)) {
    if (coins >= 0) rt().prefs->setInt(keys::Coins, coins);
    EXPECT_TRUE(engine().loadSceneNow("Home"));
    rt().frames(1);
    panel()->setActive(true);
  }
  GameObject* panel() { return engine().findByPath("Canvas/StorePanel"); }
  IAPPanel& store() { return *panel()->getComponent<IAPPanel>(); }
  std::string text(const std::string& path) {
    // There is no null check, so a wrong path or a missing text component crashes the test instead
    // of failing an expectation.
    return engine().findByPath("Canvas/StorePanel/Card/" + path)->getComponent<Text>()->text;
  }
  // Progress of the three packs and the balance, as the panel shows them.
  std::string shown() {
    return text("Pack1/Progress1") + " | " + text("Pack2/Progress2") + " | " + text("Pack3/Progress3") + " | " +
           text("CoinsBadge/CoinsText");
  }
  int coins() { return rt().prefs->getInt(keys::Coins); }
};

// A new fixture for each pack keeps the counters apart. Pack 2 reads 1 / 3, 2 / 3, then 0 / 3 with
// 1500 coins, and the fourth credit starts a new round at 1 / 3 without touching the balance.
TEST(IAPPanel, EachPackPaysOnItsOwnCount) {
  struct Case {
    void (IAPPanel::*choose)();
    std::vector<std::string> shownAfterEachCredit;
  };
  const std::vector<Case> cases = {
      {&IAPPanel::RewardCoinPack1, {"0 / 1 | 0 / 3 | 0 / 5 | 300", "0 / 1 | 0 / 3 | 0 / 5 | 600"}},
      {&IAPPanel::RewardCoinPack2,
       {"0 / 1 | 1 / 3 | 0 / 5 | 0", "0 / 1 | 2 / 3 | 0 / 5 | 0", "0 / 1 | 0 / 3 | 0 / 5 | 1500",
        "0 / 1 | 1 / 3 | 0 / 5 | 1500"}},
      {&IAPPanel::RewardCoinPack3,
       {"0 / 1 | 0 / 3 | 1 / 5 | 0", "0 / 1 | 0 / 3 | 2 / 5 | 0", "0 / 1 | 0 / 3 | 3 / 5 | 0",
        "0 / 1 | 0 / 3 | 4 / 5 | 0", "0 / 1 | 0 / 3 | 0 / 5 | 3000"}},
      // Before any choice a credit counts towards pack 3.
      {nullptr, {"0 / 1 | 0 / 3 | 1 / 5 | 0"}},
  };
  for (const Case& c : cases) {
    StoreFixture f;
    EXPECT_EQ(f.shown(), "0 / 1 | 0 / 3 | 0 / 5 | 0");
    if (c.choose) (f.store().*c.choose)();
    for (const auto& expected : c.shownAfterEachCredit) {
      f.store().RewardUser();
      EXPECT_EQ(f.shown(), expected);
    }
  }
}

TEST(IAPPanel, CreditAddsToTheBalanceStoredAtThatMoment) {
  StoreFixture f({}, 100);
  EXPECT_EQ(f.shown(), "0 / 1 | 0 / 3 | 0 / 5 | 100");
  f.store().RewardCoinPack1();
  changeCoins(*f.rt().prefs, 1500);  // the ad controller's own reward, in between
  f.store().RewardUser();
  // 100 at the start, 1500 from elsewhere and 300 for the pack. A balance remembered from when the
  // panel opened would give 400 and lose the other reward.
  EXPECT_EQ(f.coins(), 1900);
  EXPECT_EQ(f.text("CoinsBadge/CoinsText"), "1900");
}

TEST(IAPPanel, PackProgressSurvivesARestartOfTheApp) {
  TempDir dir;
  {
    // The inner scope ends this fixture before the next one opens the same directory, so the
    // second run has just the stored data to go by.
    StoreFixture f(dir.path());
    f.store().RewardCoinPack3();
    f.store().RewardUser();
    f.store().RewardUser();
    f.store().RewardCoinPack2();
    f.store().RewardUser();
    EXPECT_EQ(f.shown(), "0 / 1 | 1 / 3 | 2 / 5 | 0");
  }
  StoreFixture f(dir.path());
  EXPECT_EQ(f.shown(), "0 / 1 | 1 / 3 | 2 / 5 | 0");
  f.store().RewardCoinPack3();
  // Two credits were carried over, so the third one here is the fifth in total: it pays 3000 and
  // sets the counter to 0.
  for (int i = 0; i < 3; ++i) f.store().RewardUser();
  EXPECT_EQ(f.shown(), "0 / 1 | 1 / 3 | 0 / 5 | 3000");
  // The default of -1 tells a stored 0 from a key that is missing.
  EXPECT_EQ(f.rt().prefs->getInt(keys::Video3Count, -1), 0);
}

TEST(IAPPanel, ACountStoredPastItsGoalPaysAtTheNextCredit) {
  GameFixture g;
  // The goal is 3. The next credit must still pay, once, and the counter goes to 0 instead of
  // keeping a remainder.
  g.rt().prefs->setInt(keys::Video2Count, 7);
  ASSERT_TRUE(g.engine().loadSceneNow("Home"));
  GameObject* panel = g.engine().findByPath("Canvas/StorePanel");
  panel->setActive(true);
  auto* store = panel->getComponent<IAPPanel>();
  store->RewardCoinPack2();
  store->RewardUser();
  EXPECT_EQ(g.rt().prefs->getInt(keys::Coins), 1500);
  EXPECT_EQ(g.rt().prefs->getInt(keys::Video2Count, -1), 0);
}

// A pack's counter and the coins it pays reach the disk in one commit, so a kill can neither pay
// twice for one advert nor take the count back without paying.
TEST(IAPPanel, EachCreditCommitsItsCounterAndCoinsAsOne) {
  struct Case {
    void (IAPPanel::*choose)();
    int credits;  // the last one is checked
    const char* onDisk;
  };
  // Each balance is the starting 100 plus the pack's coins. A dash stands for a key with no stored
  // value: pack 1 keeps no counter, and the other packs leave each other's alone.
  const Case cases[] = {
      {&IAPPanel::RewardCoinPack1, 1, "Coins=400 Video2Count=- Video3Count=-"},
      {&IAPPanel::RewardCoinPack2, 3, "Coins=1600 Video2Count=0 Video3Count=-"},
      {&IAPPanel::RewardCoinPack3, 5, "Coins=3100 Video2Count=- Video3Count=0"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    StoreFixture f(dir.path(), 100);
    (f.store().*c.choose)();
    for (int i = 1; i < c.credits; ++i) f.store().RewardUser();
    // Counting begins after the earlier credits, so just the paying one is measured.
    PrefsCommits commits(*f.rt().prefs);
    f.store().RewardUser();
    EXPECT_EQ(commits.count(), 1) << c.onDisk;
    EXPECT_EQ(onDisk(dir.path() / "preferences.sqlite3", {"Coins", "Video2Count", "Video3Count"}), c.onDisk);
  }
}

}  // namespace
}  // namespace hs::test
