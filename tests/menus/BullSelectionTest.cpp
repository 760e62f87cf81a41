/*
 * Opens the bull showroom through the main menu and checks stepping, prices, purchases, saving and
 * the way on to a race. The fixture stores the coins before the menu starts and then presses its
 * way in, so the showroom begins with the first bull and the owned flags of that moment. Tests use
 * the buttons where visibility matters and call the methods directly where a hidden button would
 * refuse. Results are read from preferences, texts and active objects, and for purchases also from
 * the database file on disk.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>

#include "MenuFixture.h"
#include "menus/BullSelection.h"
#include "menus/CoinBalance.h"
#include "menus/PrefKeys.h"
#include "rewards/IAPPanel.h"
#include "support/PatchedScene.h"
#include "support/PrefsOnDisk.h"
#include "support/TempDir.h"

namespace hs::test {
namespace {

const std::string kPanel = "Canvas/BullSelectionPanel";

// The showroom as the main menu opens it: prices 0, 2000 and 5000.
struct ShowroomFixture : MenuFixture {
  // Mode 1 enters through the challenge button, any other value through free mode; the choice
  // decides where the select button leads.
  explicit ShowroomFixture(int mode = 1, int coins = 0, std::filesystem::path dataDir = {})
      : MenuFixture(std::move(dataDir)) {
    prefs().setInt(keys::Coins, coins);
    start();
    EXPECT_TRUE(press("Canvas/MainPanel/PlayButton"));
    press(mode == 1 ? "Canvas/ModePanel/ChallengeModeButton" : "Canvas/ModePanel/FreeModeButton");
    rt().frames(1);
  }
  BullSelection& showroom() { return *at(kPanel)->getComponent<BullSelection>(); }
  // One character per bull, 'o' for a visible model and '-' for a hidden one, so "-o-" also proves
  // that the other two are hidden.
  std::string models() {
    std::string s;
    for (int i = 0; i < 3; ++i) s += active(kPanel + "/Bull" + std::to_string(i)) ? 'o' : '-';
    return s;
  }
  // Lists the visible buttons in a fixed order, each followed by a space; the expected strings
  // therefore end in one too.
  std::string buttons() {
    std::string s;
    for (const char* b : {"PrevButton", "NextButton", "SelectButton", "BuyButton"})
      if (active(kPanel + "/" + b)) s += std::string(b) + " ";
    return s;
  }
};

// The operations themselves: at the ends their buttons are hidden, but a press already on its way
// (or a second binding) still reaches them.
TEST(BullSelection, SteppingStopsAtBothEndsWithTheMatchingButtons) {
  struct Case {
    std::vector<std::string> presses;
    int bull;
    std::string models, buttons;
  };
  const std::vector<Case> cases = {
      {{}, 0, "o--", "NextButton SelectButton "},
      {{"Previous"}, 0, "o--", "NextButton SelectButton "},
      {{"Next"}, 1, "-o-", "PrevButton NextButton BuyButton "},
      {{"Next", "Next", "Next"}, 2, "--o", "PrevButton BuyButton "},
      {{"Next", "Next", "Previous", "Previous", "Previous"}, 0, "o--", "NextButton SelectButton "},
  };
  for (const Case& c : cases) {
    ShowroomFixture f;
    int clicks = f.clicks();
    // Picks the member function by name and calls it directly, past the hidden buttons. Three
    // steps forward from bull 0 end at 2, and three back from there at 0.
    for (const auto& op : c.presses) (f.showroom().*(op == "Next" ? &BullSelection::Next : &BullSelection::Previous))();
    EXPECT_EQ(f.showroom().shownBull(), c.bull) << c.presses.size();
    EXPECT_EQ(f.models(), c.models) << c.presses.size();
    EXPECT_EQ(f.buttons(), c.buttons) << c.presses.size();
    // Each step makes its click, even one that stops at an end.
    EXPECT_EQ(f.clicks(), clicks + static_cast<int>(c.presses.size()));
  }
}

TEST(BullSelection, ALockedBullShowsItsPriceAndAnOwnedOneItsSelectButton) {
  ShowroomFixture f;
  // Stored while the showroom is already open, which is why the panel is closed and opened again
  // before the bull counts as owned.
  f.prefs().setInt(keys::vehicle(2), 1);
  f.press(kPanel + "/BackButton");
  f.press("Canvas/ModePanel/ChallengeModeButton");  // the owned flags are read again on opening
  f.showroom().Next();
  EXPECT_EQ(f.text(kPanel + "/BuyButton/PriceText"), "Buy: 2000");
  f.showroom().Next();
  EXPECT_EQ(f.buttons(), "PrevButton SelectButton ");
  // The text still holds the price of the bull before, since an owned bull does not rewrite it;
  // its buy button is hidden.
  EXPECT_EQ(f.text(kPanel + "/BuyButton/PriceText"), "Buy: 2000");
}

TEST(BullSelection, BuyingNeedsAtLeastThePriceReadAtThatMoment) {
  struct Case {
    int coins;
    bool bought;
    int after;
  };
  // 2000 is exactly enough and leaves 0, 1999 is one short and stays, and 7000 leaves 5000.
  for (const Case& c : {Case{2000, true, 0}, Case{1999, false, 1999}, Case{7000, true, 5000}}) {
    ShowroomFixture f;
    f.showroom().Next();
    // The showroom opened with 0 coins, so a purchase that goes through shows that the balance is
    // read at the press and not remembered from the opening.
    changeCoins(f.prefs(), c.coins);  // paid in while the showroom is open
    int purchases = f.played("purchase");
    ASSERT_TRUE(f.press(kPanel + "/BuyButton"));
    EXPECT_EQ(f.prefs().getInt(keys::Coins), c.after) << c.coins;
    EXPECT_EQ(f.prefs().hasKey(keys::vehicle(1)), c.bought) << c.coins;
    EXPECT_FALSE(f.prefs().hasKey(keys::vehicle(0)));
    EXPECT_FALSE(f.prefs().hasKey(keys::vehicle(2)));
    EXPECT_EQ(f.active(kPanel + "/NotEnoughCash"), !c.bought) << c.coins;
    EXPECT_EQ(f.buttons(), c.bought ? "PrevButton NextButton SelectButton " : "PrevButton NextButton BuyButton ");
    // The badge is redrawn by a purchase. After a refusal it still shows the 0 from the opening,
    // although the coins have changed.
    EXPECT_EQ(f.text(kPanel + "/CoinsBadge/CoinsText"), c.bought ? std::to_string(c.after) : "0") << c.coins;
    EXPECT_EQ(f.played("purchase"), purchases + (c.bought ? 1 : 0));
    EXPECT_EQ(f.text(kPanel + "/BuyButton/PriceText"), "Buy: 2000");
  }
}

// A price list the scene gets wrong is refused whole with one line; the shop sells at its own.
TEST(BullSelection, AnEmptyOrNegativePriceListKeepsTheShopsPrices) {
  struct Case {
    nlohmann::json prices;
    std::string place, expected;
  };
  const Case cases[] = {
      {nlohmann::json::array(), "prices", "Expected a list of at least 1 item, found 0 items"},
      {{0, -5, 5000}, "prices[1]", "Expected a number from 0 to 2147483647, found -5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    TempDir dir;
    MenuFixture f;
    const auto file = patchScene(f.rt(), dir, "Home", [&](nlohmann::json& doc) {
      // The same place that the log line below names, counted from the document's root.
      doc["objects"][2]["children"][3]["components"][1]["prices"] = c.prices;
    });
    f.prefs().setInt(keys::Coins, 2000);
    f.start();
    EXPECT_EQ(f.rt().log.count("Scene file " + file.string() + ", objects[2].children[3].components[1]." + c.place +
                               ": " + c.expected),
              1u);
    ASSERT_TRUE(f.press("Canvas/MainPanel/PlayButton"));
    ASSERT_TRUE(f.press("Canvas/ModePanel/ChallengeModeButton"));
    f.rt().frames(1);
    BullSelection& showroom = *f.at(kPanel)->getComponent<BullSelection>();
    // The second list has two usable prices, but one bad entry discards all three.
    EXPECT_EQ(showroom.prices, (std::vector<int32_t>{0, 2000, 5000}));
    showroom.Next();
    EXPECT_EQ(f.text(kPanel + "/BuyButton/PriceText"), "Buy: 2000");
    ASSERT_TRUE(f.press(kPanel + "/BuyButton"));
    EXPECT_TRUE(f.prefs().hasKey(keys::vehicle(1)));
  }
}

// The largest balance there is meets the stand-in price of a bull that has none.
TEST(BullSelection, ABullWithoutAPriceIsNotForSaleEvenToAFullPurse) {
  constexpr int32_t kFull = std::numeric_limits<int32_t>::max();
  for (bool priced : {false, true}) {
    SCOPED_TRACE(priced ? "priced" : "without a price");
    ShowroomFixture f(1, kFull);
    // Two prices for three bulls leave the last one without an entry.
    if (!priced) f.showroom().prices.resize(2);
    f.showroom().Next();
    f.showroom().Next();
    // Called directly, so the refusal has to come from the purchase itself and not from the state
    // of a button.
    f.showroom().BuyBull();
    EXPECT_EQ(f.prefs().hasKey(keys::vehicle(2)), priced);
    EXPECT_EQ(f.prefs().getInt(keys::Coins), priced ? kFull - 5000 : kFull);
    EXPECT_EQ(f.active(kPanel + "/NotEnoughCash"), !priced);
  }
}

// A purchase reaches the disk in one commit. What another program's lock makes the disk refuse:
// the bull and its price stay off the disk together, the game plays on with both, and both are
// saved together once the lock is gone.
TEST(BullSelection, APurchaseIsOneCommitAndNeverHalfSavedWhenTheDiskRefusesIt) {
  TempDir dir;
  ShowroomFixture f(1, 2000, dir.path());
  const std::filesystem::path file = dir.path() / "preferences.sqlite3";
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // An immediate transaction takes SQLite's write lock at once. The game's commits are refused
  // from here on, while the file can still be read.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  f.showroom().Next();
  ASSERT_TRUE(f.press(kPanel + "/BuyButton"));
  // In memory the purchase is complete, although nothing of it has reached the disk.
  EXPECT_EQ(f.prefs().getInt(keys::vehicle(1)), 1);
  EXPECT_EQ(f.prefs().getInt(keys::Coins), 0);
  // A dash stands for a key that is not in the file: the old coins and no bull, so neither half
  // was saved.
  EXPECT_EQ(onDisk(file, {"Coins", "Vehicle1"}), "Coins=2000 Vehicle1=-");

  // Gives up the lock, without which the retry below would be refused again.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(f.prefs().retrySave());
  EXPECT_EQ(onDisk(file, {"Coins", "Vehicle1"}), "Coins=0 Vehicle1=1");

  f.prefs().setInt(keys::Coins, 5000);
  // Created after the coins are stored, so that save is not counted; what remains is the single
  // commit with both the price and the bull.
  PrefsCommits commits(f.prefs());
  f.showroom().Next();
  ASSERT_TRUE(f.press(kPanel + "/BuyButton"));
  EXPECT_EQ(commits.count(), 1);
  EXPECT_EQ(onDisk(file, {"Coins", "Vehicle2"}), "Coins=0 Vehicle2=1");
}

TEST(BullSelection, CoinsFromTheStoreOpenedHereCountForTheNextPurchase) {
  ShowroomFixture f(1, 1800);
  f.showroom().Next();
  // 1800 coins do not cover 2000, so this press opens the card that leads to the store.
  ASSERT_TRUE(f.press(kPanel + "/BuyButton"));
  ASSERT_TRUE(f.press(kPanel + "/NotEnoughCash/Card/GetCoinsButton"));
  EXPECT_FALSE(f.active(kPanel + "/NotEnoughCash"));
  EXPECT_TRUE(f.active("Canvas/StorePanel"));
  // The store opens over the showroom, which stays active beneath it.
  EXPECT_TRUE(f.active(kPanel));
  ASSERT_TRUE(f.press("Canvas/StorePanel/Card/Pack1/WatchButton"));
  auto* store = f.at("Canvas/StorePanel")->getComponent<IAPPanel>();
  store->RewardCoinPack1();  // the pack's advert was watched to its end
  store->RewardUser();
  ASSERT_TRUE(f.press("Canvas/StorePanel/Card/BackButton"));
  ASSERT_TRUE(f.press(kPanel + "/BuyButton"));
  // The reward adds 300: 1800 + 300 - 2000 = 100.
  EXPECT_EQ(f.prefs().getInt(keys::Coins), 100);
  EXPECT_EQ(f.prefs().getInt(keys::vehicle(1)), 1);
  EXPECT_EQ(f.text(kPanel + "/CoinsBadge/CoinsText"), "100");
}

TEST(BullSelection, ChallengeModeContinuesToTheLevelSelectionAtOnceWithAClick) {
  ShowroomFixture f(1);
  f.showroom().Next();
  f.prefs().setInt(keys::vehicle(1), 1);
  // Reads the owned flags again, so the bull just stored as owned gets its select button without
  // reopening the panel.
  f.showroom().BullsPurchased();
  int clicks = f.clicks();
  ASSERT_TRUE(f.press(kPanel + "/SelectButton"));
  EXPECT_FALSE(f.active(kPanel));
  EXPECT_TRUE(f.active("Canvas/LevelSelectionPanel"));
  EXPECT_FALSE(f.active("Canvas/LoadingPanel"));
  EXPECT_EQ(f.prefs().getInt(keys::CurrentVehicle, -1), 1);
  // Challenge mode leaves the level to the next panel, while free mode stores its own level at
  // this point.
  EXPECT_FALSE(f.prefs().hasKey(keys::CurrentLevel));
  EXPECT_EQ(f.clicks(), clicks + 1);
  // Longer than free mode's five seconds, to show that no scene load was started behind the level
  // selection.
  f.rt().seconds(6.0f);
  EXPECT_EQ(f.engine().activeScene().name(), "Home");
}

TEST(BullSelection, FreeModeShowsTheLoadingPanelAndLoadsTheGameplaySceneFiveSecondsLater) {
  ShowroomFixture f(0);
  int clicks = f.clicks();
  ASSERT_TRUE(f.press(kPanel + "/SelectButton"));
  EXPECT_FALSE(f.active(kPanel));
  EXPECT_TRUE(f.active("Canvas/LoadingPanel"));
  EXPECT_EQ(f.prefs().getInt(keys::CurrentVehicle, -1), 0);
  EXPECT_EQ(f.prefs().getInt(keys::CurrentLevel, -1), keys::kFreeModeLevel);
  // Unlike in challenge mode, the select button makes no click here.
  EXPECT_EQ(f.clicks(), clicks);
  // 4.95 seconds and then 0.1 more place the scene change at the five-second mark, with a little
  // room for frame steps.
  f.rt().seconds(4.95f);
  EXPECT_EQ(f.engine().activeScene().name(), "Home");
  EXPECT_GT(f.at("Canvas/LoadingPanel/Bar/Fill")->getComponent<Image>()->fillAmount(), 0.9f);
  f.rt().seconds(0.1f);
  EXPECT_EQ(f.engine().activeScene().name(), "GamePlay");
}

TEST(BullSelection, StatBarsMoveFivePercentOfTheWayEachFrame) {
  ShowroomFixture f;
  Image* power = f.showroom().powerFillBar.get();
  // Each frame leaves 95 percent of the distance, so after 200 frames less than a ten-thousandth
  // of it remains.
  f.rt().frames(200);
  EXPECT_NEAR(power->fillAmount(), 0.45f, 1e-4f);
  f.showroom().Next();
  f.showroom().Next();
  // Stepping does not move the bar by itself; this is the value from which the next frame starts
  // towards 0.92.
  float before = power->fillAmount();
  f.rt().frames(1);
  EXPECT_FLOAT_EQ(power->fillAmount(), lerp(before, 0.92f, 0.05f));
  // With the frame above this makes 90, and 0.95 to the power of 90 is about 0.0099, just under
  // the hundredth checked below.
  f.rt().frames(89);
  EXPECT_LT(0.92f - power->fillAmount(), 0.01f * (0.92f - before));
  // The bar comes closer from below and does not overshoot its target.
  EXPECT_GT(0.92f - power->fillAmount(), 0.0f);
}

}  // namespace
}  // namespace hs::test
