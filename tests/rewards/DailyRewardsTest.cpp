/*
 * Runs the menu scene's daily reward against a clock that the tests set by hand, and checks when a
 * reward falls due, what a claim pays and how bad stored state is handled. A test writes its
 * preferences first, then starts the scene, moves the clock, lets the periodic readiness check run
 * and claims through the real buttons. The first run stores the current time and counts from it,
 * and a claim stores its own time, so the next reward is due 23 hours after the stored one.
 * Results are read from the preferences, the panel's texts and the log.
 */
#include <gtest/gtest.h>

#include <limits>

#include "menus/PrefKeys.h"
#include "menus/scaffolding/GameFixture.h"
#include "platform/clock/SupportedClock.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/world/ParticleSystem.h"
#include "rewards/DailyRewards.h"
#include "rewards/Pulse.h"

namespace hs::test {
namespace {

using namespace DailyRewardSystem;

const std::string kCard = "Canvas/DailyRewardsPanel/Card/";

// The menu scene's daily reward, first run at `firstRun` on the test's clock.
struct DailyFixture : GameFixture {
  // The clock is set before the scene loads, because the first frame may store its time as the
  // start of the wait.
  explicit DailyFixture(LocalDateTime firstRun = {2026, 12, 23, 11, 0, 0}) { clock->set(firstRun); }
  // Loads the menu, with another reward list when given, and runs its first frame.
  void start(const std::vector<Reward>* rewards = nullptr) {
    // The list is replaced between loading and the first frame, so the components' first frame
    // already works with the new one. A failed assertion here leaves this helper, not the test
    // that called it.
    ASSERT_TRUE(engine().loadSceneNow("Home"));
    if (rewards) db().rewards = *rewards;
    rt().frames(1);
  }
  GameObject* at(const std::string& path) { return engine().findByPath(path); }
  DailyRewards& daily() { return *at("Rewards")->getComponent<DailyRewards>(); }
  Pulse& pulse() { return *at("Canvas/MainPanel/DailyButton/Animation")->getComponent<Pulse>(); }
  RewardsDatabase& db() { return *at("Rewards")->getComponent<RewardsDatabase>(); }
  PreferencesStore& prefs() { return *rt().prefs; }
  std::string text(const std::string& path) { return at(path)->getComponent<Text>()->text; }
  // Whether a reward shows as waiting, on the menu and in the panel.
  bool waiting() {
    // The menu's mark is the reference: the panel's empty notice must show the opposite, and the
    // ready flag and the pulse must agree with it. Each call therefore checks that menu, panel and
    // component tell the same story.
    const bool marked = at("Canvas/MainPanel/DailyButton/Notification")->activeSelf();
    EXPECT_EQ(marked, !at(kCard + "NoMoreRewards")->activeSelf());
    EXPECT_EQ(marked, daily().isRewardReady);
    EXPECT_EQ(marked, pulse().enabled());
    return marked;
  }
  // Sets the clock and lets the next readiness check see it.
  bool waitingAt(const LocalDateTime& t) {
    clock->set(t);
    // A little more than the 5 s between checks, so at least one falls inside. The test's clock
    // does not move with these frames: a claim made afterwards at 10:00:00 is stored as 10:00:00,
    // and a time one second short of the limit stays short.
    rt().seconds(5.1f);
    return waiting();
  }
  // As a player claims: through the menu's entry button and the panel's claim button.
  void claim() {
    // Opening the panel comes first, as the claim button sits inside it. The claim button takes
    // the press even when no reward is due, which the empty list test relies on.
    ASSERT_TRUE(at("Canvas/MainPanel/DailyButton")->getComponent<Button>()->press());
    ASSERT_TRUE(at(kCard + "Reward/ClaimButton")->getComponent<Button>()->press());
  }
  int warnings() {
    int n = 0;
    for (const auto& l : rt().log.lines()) n += l.level == LogLevel::Warning;
    return n;
  }
  // Compares whole lines, so a line that merely contains the text does not count.
  bool logged(const std::string& line) {
    for (const auto& l : rt().log.lines())
      if (l.text == line) return true;
    return false;
  }
};

// The first run at 11:00 makes 10:00 the next day the earliest time, 23 hours on. Claiming then
// moves the stored time to 10:00, so the following reward is due at 9:00:00 and not at 8:59:59.
TEST(DailyRewards, AClaimAtTenIsFollowedByOneAtNineTheNextDay) {
  DailyFixture f;
  f.start();
  EXPECT_EQ(f.prefs().getString(keys::RewardClaimDatetime), "12/23/2026 11:00:00 AM");
  EXPECT_TRUE(f.logged("nextreward0"));
  EXPECT_FALSE(f.waiting());
  ASSERT_TRUE(f.waitingAt({2026, 12, 24, 10, 0, 0}));
  f.claim();
  EXPECT_EQ(f.prefs().getString(keys::RewardClaimDatetime), "12/24/2026 10:00:00 AM");
  struct Case {
    LocalDateTime now;
    bool waiting;
  } cases[] = {
      {{2026, 12, 24, 10, 0, 0}, false},
      {{2026, 12, 25, 8, 59, 59}, false},
      {{2026, 12, 25, 9, 0, 0}, true},
      {{2026, 12, 25, 9, 0, 1}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(f.waitingAt(c.now), c.waiting) << c.now.iso();
}

TEST(DailyRewards, AWaitingRewardPulsesTheMenuButtonUntilClaimed) {
  DailyFixture f;
  f.start();
  EXPECT_EQ(f.daily().animIt.get(), &f.pulse());
  GameObject* button = f.at("Canvas/MainPanel/DailyButton");
  ASSERT_TRUE(f.waitingAt({2026, 12, 24, 10, 0, 0}));
  // Some frames have to pass for the pulse to scale the button visibly.
  f.rt().seconds(0.3f);
  EXPECT_GT(button->transform().localScale().x, 1.01f);
  f.claim();
  // No frame runs after the claim, so the claim itself has to put the scale back; merely stopping
  // the pulse would leave the button at whatever size it had reached.
  EXPECT_EQ(button->transform().localScale(), Vec3(1.0f));
}

TEST(DailyRewards, ClaimingTheLastEntryStartsTheListAgain) {
  DailyFixture f;
  // Index 6 is the last entry of the scene's list. Its 1200 coins are paid and the index wraps to
  // 0, so the next day offers the first entry, 100 coins.
  f.prefs().setInt(keys::NextRewardIndex, 6);
  f.start();
  EXPECT_TRUE(f.logged("nextreward6"));
  ASSERT_TRUE(f.waitingAt({2026, 12, 24, 10, 0, 0}));
  EXPECT_EQ(f.text(kCard + "Reward/Amount"), "+1200");
  f.claim();
  EXPECT_EQ(f.prefs().getInt(keys::NextRewardIndex, -1), 0);
  EXPECT_EQ(f.prefs().getInt(keys::Coins), 1200);
  ASSERT_TRUE(f.waitingAt({2026, 12, 25, 9, 0, 0}));
  EXPECT_EQ(f.text(kCard + "Reward/Amount"), "+100");
  EXPECT_EQ(f.at(kCard + "Reward/Icon")->getComponent<Image>()->sprite, f.engine().assets().sprite("reward_coins"));
}

TEST(DailyRewards, SettingTheClockBackNeitherWithdrawsNorHurriesAReward) {
  DailyFixture f;
  f.start();
  ASSERT_TRUE(f.waitingAt({2026, 12, 24, 10, 0, 0}));
  EXPECT_TRUE(f.waitingAt({2026, 12, 20, 10, 0, 0}));  // waiting: stays until claimed
  f.claim();
  EXPECT_EQ(f.prefs().getString(keys::RewardClaimDatetime), "12/20/2026 10:00:00 AM");
  // The claim made on the 20th at 10:00 makes the 21st at 9:00 the next due time. Times before the
  // claim, even more than a year before, must read as not ready instead of counting the gap as
  // time waited.
  for (const LocalDateTime& t : {LocalDateTime{2026, 12, 19, 10, 0, 0}, LocalDateTime{2025, 1, 1, 0, 0, 0},
                                 LocalDateTime{2026, 12, 21, 8, 59, 59}})
    EXPECT_FALSE(f.waitingAt(t)) << t.iso();
  EXPECT_TRUE(f.waitingAt({2026, 12, 21, 9, 0, 0}));
}

TEST(DailyRewards, ACoinRewardAddsToTheCoinsStoredAtThatMoment) {
  DailyFixture f;
  f.prefs().setInt(keys::Coins, 100);
  const std::vector<Reward> fifty = {{Coins, 50}};
  f.start(&fifty);
  EXPECT_EQ(f.text(kCard + "Coins/Amount"), "100");
  // Written after the panel has already shown 100. The claim must read the store again: 400 + 50
  // gives 450, where the shown balance would give 150.
  f.prefs().setInt(keys::Coins, 400);  // a mission paid in between
  ASSERT_TRUE(f.waitingAt({2026, 12, 24, 10, 0, 0}));
  f.claim();
  EXPECT_EQ(f.prefs().getInt(keys::Coins), 450);
  EXPECT_EQ(f.text(kCard + "Coins/Amount"), "450");
}

// Values 3 and -1 have no currency of their own: they take the gems' key, icon, effect and balance
// text, while the log names them by number. Each currency starts at 10 and ends at 15.
TEST(DailyRewards, EachTypePaysItsCurrencyAndAnyOtherValuePaysGems) {
  struct Case {
    int32_t type;
    std::string log;
    std::string_view key;
    std::string icon, fx, balance;
  } cases[] = {
      {0, "<color=white>Metals Claimed : </color>+5", keys::Metals, "reward_metals", "FxMetals", "Metals"},
      {1, "<color=yellow>Coins Claimed : </color>+5", keys::Coins, "reward_coins", "FxCoins", "Coins"},
      {2, "<color=green>Gems Claimed : </color>+5", keys::Gems, "reward_gems", "FxGems", "Gems"},
      {3, "<color=green>3 Claimed : </color>+5", keys::Gems, "reward_gems", "FxGems", "Gems"},
      {-1, "<color=green>-1 Claimed : </color>+5", keys::Gems, "reward_gems", "FxGems", "Gems"},
  };
  for (const Case& c : cases) {
    DailyFixture f;
    f.prefs().setInt(c.key, 10);
    const std::vector<Reward> one = {{static_cast<RewardType>(c.type), 5}};
    f.start(&one);
    ASSERT_TRUE(f.waitingAt({2026, 12, 24, 10, 0, 0}));
    EXPECT_EQ(f.at(kCard + "Reward/Icon")->getComponent<Image>()->sprite, f.engine().assets().sprite(c.icon));
    EXPECT_EQ(f.text(kCard + "Reward/Amount"), "+5");
    f.claim();
    EXPECT_TRUE(f.logged(c.log)) << c.type;
    EXPECT_EQ(f.prefs().getInt(c.key), 15) << c.type;
    EXPECT_EQ(f.text(kCard + c.balance + "/Amount"), "15") << c.type;
    EXPECT_EQ(f.at(kCard + c.fx)->getComponent<ParticleSystem>()->playCount(), 1) << c.type;
    // With a single entry the index wraps straight back to 0, and the default of -1 shows that it
    // was really written.
    EXPECT_EQ(f.prefs().getInt(keys::NextRewardIndex, -1), 0);
    EXPECT_FALSE(f.waiting());
  }
}

// What the stored state may hold after a change of region or a shorter list in a later build.
TEST(DailyRewards, UnreadableTimesOversizedIndexesAndEmptyListsAreSafe) {
  // Neither text reads as a date in the game's format. The first run replaces it with the current
  // time and warns once, so the wait starts over: 11:00 on the 23rd leads to 10:00 on the 24th.
  // Later checks find a readable time and add no warning.
  for (const char* stored : {"24.12.2026 10:00:00", "not a date"}) {
    DailyFixture f;
    f.prefs().setString(keys::RewardClaimDatetime, stored);
    f.start();
    EXPECT_FALSE(f.waiting()) << stored;
    EXPECT_EQ(f.prefs().getString(keys::RewardClaimDatetime), "12/23/2026 11:00:00 AM") << stored;
    EXPECT_TRUE(f.waitingAt({2026, 12, 24, 10, 0, 0})) << stored;
    EXPECT_EQ(f.warnings(), 1) << stored;
  }
  {
    DailyFixture f;
    // An index past the end falls back to the first entry, which pays 100 and moves the index on
    // to 1.
    f.prefs().setInt(keys::NextRewardIndex, 40);
    // There is room for 10 more coins and the reward is 100, so the balance has to stop at the
    // largest value instead of wrapping to a negative one.
    f.prefs().setInt(keys::Coins, std::numeric_limits<int32_t>::max() - 10);
    f.start();
    ASSERT_TRUE(f.waitingAt({2026, 12, 24, 10, 0, 0}));
    EXPECT_EQ(f.text(kCard + "Reward/Amount"), "+100");
    f.claim();
    EXPECT_EQ(f.prefs().getInt(keys::NextRewardIndex), 1);
    EXPECT_EQ(f.prefs().getInt(keys::Coins), std::numeric_limits<int32_t>::max());
  }
  {
    DailyFixture f;
    // With nothing to give, no reward ever shows as waiting, even a week later. Pressing claim
    // pays nothing, and the one warning is not repeated by the checks.
    const std::vector<Reward> none;
    f.start(&none);
    EXPECT_FALSE(f.waitingAt({2026, 12, 30, 10, 0, 0}));
    f.claim();
    EXPECT_EQ(f.prefs().getInt(keys::Coins), 0);
    EXPECT_EQ(f.warnings(), 1);
  }
}

// A stored time is outside text: quoted in the log, it can neither start a line of its own nor
// make one of any length.
TEST(DailyRewards, AStoredTimeReachesTheLogEscapedAndCut) {
  struct Case {
    std::string stored, quoted;
  };
  // The first value holds a line break and a control character, which must appear as written-out
  // escapes. The second is far longer than the limit and must be cut there, with an ellipsis to
  // show it.
  const Case cases[] = {
      {"x\n[error] forged\x1b[2J", "x\\n[error] forged\\x1b[2J"},
      {std::string(100000, 'a'), std::string(kLogValueLimit, 'a') + "…"},
  };
  for (const Case& c : cases) {
    DailyFixture f;
    f.prefs().setString(keys::RewardClaimDatetime, c.stored);
    f.start();
    EXPECT_TRUE(f.logged("The time '" + c.quoted +
                         "' under Reward_Claim_Datetime does not read as a en-US date; counting from now"));
    // The whole log is searched, so the raw value may not slip in through some other line either.
    for (const auto& l : f.rt().log.lines()) {
      EXPECT_EQ(l.text.find('\n'), std::string::npos) << l.text.substr(0, 80);
      EXPECT_LT(l.text.size(), 400u);
    }
  }
}

// A clock before year 1 or far in the future: the claim date the game writes reads back as the
// time it was written at, so the checks every 5 s leave it alone.
TEST(DailyRewards, AClockOutsideTheCommonEraKeepsAClaimDateThatReadsBack) {
  struct Case {
    LocalDateTime clock, kept;
    std::string stored;
  };
  // The clock's time is held to the supported range before it is stored, so the year 0 and the
  // year -700 both become the earliest time, and the year 275817 becomes the latest.
  const Case cases[] = {
      {{0, 6, 1, 12, 0, 0}, SupportedClock::kEarliest, "1/1/0001 12:00:00 AM"},
      {{-700, 6, 1, 12, 0, 0}, SupportedClock::kEarliest, "1/1/0001 12:00:00 AM"},
      {{275817, 6, 1, 12, 0, 0}, SupportedClock::kLatest, "12/31/9999 11:59:59 PM"},
  };
  for (const Case& c : cases) {
    DailyFixture f(c.clock);
    f.start();
    EXPECT_EQ(f.prefs().getString(keys::RewardClaimDatetime), c.stored) << c.clock.iso();
    // Reading the text back must give exactly the time that was kept; otherwise the next check
    // would find a different or unreadable date and store a new one.
    EXPECT_EQ(f.rt().culture->parse(c.stored), c.kept) << c.clock.iso();
    // Long enough for several readiness checks, none of which may rewrite the date or warn again.
    f.rt().seconds(30.0f);
    EXPECT_EQ(f.prefs().getString(keys::RewardClaimDatetime), c.stored) << c.clock.iso();
    EXPECT_EQ(f.warnings(), 1) << c.clock.iso();  // the clock's own line, once
    EXPECT_FALSE(f.waiting()) << c.clock.iso();
  }
}

TEST(DailyRewards, ThePanelOpensAndClosesByItsOwnButtonsOnly) {
  DailyFixture f;
  // Loads the scene directly instead of through the start helper, because the button has to be
  // changed before the first frame wires it.
  ASSERT_TRUE(f.engine().loadSceneNow("Home"));
  // A binding the scene might give the entry button is dropped when the component wires it.
  auto* open = f.at("Canvas/MainPanel/DailyButton")->getComponent<Button>();
  // Borrows the gift button's handlers, so a binding that survived would open the gift panel and
  // be noticed below.
  open->onClick = f.at("Canvas/MainPanel/GiftButton")->getComponent<Button>()->onClick;
  ASSERT_FALSE(open->onClick.empty());
  f.rt().frames(1);
  // The press that follows still opens the daily panel, so the component's own wiring does not go
  // through this list.
  EXPECT_TRUE(open->onClick.empty());
  ASSERT_TRUE(open->press());
  EXPECT_TRUE(f.at("Canvas/DailyRewardsPanel")->activeSelf());
  EXPECT_FALSE(f.at("Canvas/GiftPanel")->activeSelf());
  EXPECT_FALSE(f.waiting());
  ASSERT_TRUE(f.at(kCard + "CloseButton")->getComponent<Button>()->press());
  EXPECT_FALSE(f.at("Canvas/DailyRewardsPanel")->activeSelf());
}

}  // namespace
}  // namespace hs::test
