/*
 * Checks the prize wheels by driving them frame by frame and reading angles, coins and log lines.
 * The WheelManager tests follow one path: SpinTheWheel draws a segment by weight and turns the
 * wheel to it, StartReward shows the prize in the wheel's place, and ClaimReward pays coins and
 * puts things back. The fixture gives all the weight to one segment, so the outcome is known
 * although the draw is random. FortuneWheel and ResourceTracker are tested on bare objects of
 * their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "menus/PrefKeys.h"
#include "menus/scaffolding/GameFixture.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Math.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/ParticleSystem.h"
#include "rewards/FortuneWheel.h"
#include "rewards/ResourceTracker.h"
#include "rewards/WheelManager.h"

namespace hs::test {
namespace {

// A prize wheel of n segments, segment i turned to i × (360 / n) degrees with a picture child at
// height 120; all but `winner` weigh nothing. The spin curve reaches 1 before the spin time ends,
// so the wheel's last angle is its resting angle exactly.
struct WheelFixture : GameFixture {
  explicit WheelFixture(int n, int winner = 0, WheelManager::SPIN_DIRECTION direction = WheelManager::Clockwise) {
    root = engine().createObject("WheelRoot");
    wheel = engine().createObject("Wheel", root);
    manager = root->addComponent<WheelManager>();
    manager->spinDirection = direction;
    manager->spinCurves = {AnimationCurve::easeInOut(0.0f, 0.0f, 0.9f, 1.0f)};
    for (int i = 0; i < n; ++i) {
      GameObject* segment = engine().createObject("Segment" + std::to_string(i), wheel);
      // Whole-number division, so n should divide 360, as 3, 4, 6 and 8 do. With n = 0 the loop
      // body never runs and nothing is divided by zero.
      segment->transform().setLocalEulerAngles({0.0f, 0.0f, static_cast<float>(i * (360 / n))});
      GameObject* picture = engine().createObject("Picture", segment);
      picture->addComponent<RectTransform>()->anchoredPosition = {0.0f, 120.0f};
      WheelItem item;
      item.itemObject = segment;
      item.itemType = Coin;
      item.itemValue = 100 * (i + 1);
      item.dropChance = i == winner ? 1.0f : 0.0f;
      manager->wheelItems.push_back(item);
    }
    rt().frames(1);
  }
  float angle() const { return wheel->transform().localEulerAngles().z; }
  // Spins and follows the wheel frame by frame until it rests: the whole turn, in degrees.
  float spin() {
    manager->SpinTheWheel();
    float turned = 0.0f, last = angle();
    // 480 frames, eight seconds at 60 frames a second, must outlast the longest spin time a test
    // sets; otherwise the turn is cut short.
    for (int frame = 0; frame < 60 * 8; ++frame) {
      rt().frames(1);
      // The angle wraps at 360 degrees, so the turn is summed from signed differences between
      // frames. This holds while the wheel moves less than half a turn per frame.
      turned += deltaAngle(last, angle());
      last = angle();
    }
    return turned;
  }
  int coins() { return rt().prefs->getInt(keys::Coins); }
  bool logged(const std::string& line) {
    // The whole text must match, line breaks included.
    for (const auto& l : rt().log.lines())
      if (l.text == line) return true;
    return false;
  }

  GameObject* root = nullptr;
  GameObject* wheel = nullptr;
  WheelManager* manager = nullptr;
};

TEST(WheelManager, ComesToRestOnTheDrawnSegmentInEitherDirection) {
  struct Case {
    int n, winner;
    WheelManager::SPIN_DIRECTION direction;
    // Both are angles of the wheel. It starts one segment back and rests at minus the winner's own
    // angle, less the extra degree with eight segments: winner 3 gives -(3 × 45 + 1) = -136.
    float start, rest;
  } cases[] = {
      // Eight segments: S = 45, E = 44, one degree past the segment.
      {8, 0, WheelManager::Clockwise, -45, -1},
      {8, 3, WheelManager::Clockwise, -45, -136},
      {8, 7, WheelManager::CounterClockwise, -45, -316},
      // Six segments: S = E = 60.
      {6, 0, WheelManager::CounterClockwise, -60, 0},
      {6, 2, WheelManager::Clockwise, -60, -120},
      {6, 5, WheelManager::CounterClockwise, -60, -300},
  };
  for (const Case& c : cases) {
    WheelFixture f(c.n, c.winner, c.direction);
    f.manager->SpinTheWheel();
    // No frame has run yet: SpinTheWheel itself sets the start angle. Comparing through deltaAngle
    // makes -45 and 315 count as equal.
    EXPECT_NEAR(deltaAngle(c.start, f.angle()), 0.0f, 1e-3f) << c.n << " " << c.winner;
    f.rt().frames(10);
    // Clockwise spins lower the angle, counter-clockwise ones raise it.
    const float early = deltaAngle(c.start, f.angle());
    EXPECT_TRUE(c.direction == WheelManager::Clockwise ? early < -1.0f : early > 1.0f) << early;
    f.rt().seconds(4.5f);
    EXPECT_NEAR(deltaAngle(c.rest, f.angle()), 0.0f, 1e-2f) << c.n << " " << c.winner << " at " << f.angle();
    EXPECT_EQ(f.manager->NumbersToAdd, 100 * (c.winner + 1));
    // Undoes the resting angle, so the wheel stands at its start again.
    f.manager->ResetRotation();
    EXPECT_NEAR(deltaAngle(c.start, f.angle()), 0.0f, 1e-3f);
  }
}

// The wheel makes as many full turns as the spin time has seconds.
TEST(WheelManager, SpinTimeIsAWholeNumberOfSecondsBelowTheUpperBound) {
  struct Case {
    int32_t min, max;
    std::set<int> times;
  } cases[] = {{3, 4, {3}}, {3, 6, {3, 4, 5}}};
  for (const Case& c : cases) {
    WheelFixture f(6);
    f.manager->minSpinTime = c.min;
    f.manager->maxSpinTime = c.max;
    std::set<int> seen;
    // Clockwise turns are negative, hence the sign. The first spin goes from -60 to 0, which is 60
    // degrees short of whole turns: with 3 seconds, -1020 / 360 gives 2.83, rounded to 3. If three
    // times are equally likely, 24 spins miss one of them in fewer than 1 run in 5000.
    for (int i = 0; i < 24; ++i) seen.insert(static_cast<int>(std::lround(-f.spin() / 360.0f)));
    EXPECT_EQ(seen, c.times);
  }
}

TEST(WheelManager, DrawsEachSegmentByItsShareOfTheChances) {
  WheelFixture f(4);
  // The weights add up to 10, so the last segment should win 70% of the draws and the others 10%
  // each.
  const float chances[] = {1, 1, 1, 7};
  for (int i = 0; i < 4; ++i) f.manager->wheelItems[i].dropChance = chances[i];
  WheelResults results;
  const int draws = 20000;
  // Draws without turning the wheel; each call appends its item to the results.
  for (int i = 0; i < draws; ++i) f.manager->PickWinningItem(&results);
  ASSERT_EQ(results.itemsWon.size(), static_cast<std::size_t>(draws));
  EXPECT_EQ(f.manager->winningItem.itemValue, results.itemsWon.back().itemValue);
  int won[4] = {};
  // The fixture's values are 100 × (i + 1), so a value leads back to its segment: 400 / 100 - 1 =
  // 3.
  for (const WheelItem& item : results.itemsWon) ++won[item.itemValue / 100 - 1];
  // The widest standard deviation, for the share of 0.7, is about 0.003, so the tolerance is more
  // than four of them.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(won[i] / static_cast<double>(draws), chances[i] / 10.0, 0.015) << i;
}

TEST(WheelManager, EverySegmentPaysItsValueInCoinsOnClaim) {
  struct Case {
    ITEM_TYPES type;
    int32_t value;
    std::string winning;
  } cases[] = {
      {Coin, 100, "Winning item: Coinx100\nTarget angle: 45"},
      {Gem, 5, "Winning item: Gemx5\nTarget angle: 45"},
      {None, 5, "Winning item: Nonex5\nTarget angle: 45"},
  };
  for (const Case& c : cases) {
    // Segment 1 of eight lies at 45 degrees, the target angle in the expected lines.
    WheelFixture f(8, 1);
    f.rt().prefs->setInt(keys::Coins, 40);
    f.manager->ClaimReward();  // before any spin: NumbersToAdd is still 0
    EXPECT_EQ(f.coins(), 40);
    f.manager->wheelItems[1].itemType = c.type;
    f.manager->wheelItems[1].itemValue = c.value;
    f.manager->SpinTheWheel();
    EXPECT_TRUE(f.logged(c.winning)) << c.winning;
    // Demands the line for None and its absence for the other kinds.
    EXPECT_EQ(f.logged("yeah its a none"), c.type == None);
    f.rt().seconds(4.5f);
    f.manager->ClaimReward();
    // The kind changes only the log: Gem and None are paid in coins as well.
    EXPECT_EQ(f.coins(), 40 + c.value);
  }
}

TEST(WheelManager, ThePrizeRisesToItsPictureHeightAndGoesOnClaim) {
  WheelFixture f(8, 2);
  // Without curves the manager has to make its own, which the log line and the size of 1 below
  // confirm.
  f.manager->spinCurves.clear();
  f.manager->rewardEffectPrefab = f.engine().assets().findTemplate("PrizeSparkle");
  f.manager->SpinTheWheel();
  EXPECT_TRUE(f.logged("No spin animation curves defined! Creating and using an example curve..."));
  EXPECT_EQ(f.manager->spinCurves.size(), 1u);
  f.rt().seconds(4.5f);
  f.manager->StartReward();
  EXPECT_TRUE(f.logged("Creating an example curve to use for the reward..."));
  EXPECT_TRUE(f.logged("Creating an example curve to use for the reward scale..."));
  EXPECT_FALSE(f.wheel->activeSelf());
  GameObject* display = f.manager->rewardDisplay();
  ASSERT_NE(display, nullptr);
  // A child of the root, not of the wheel, so hiding the wheel leaves the prize visible.
  EXPECT_EQ(display->parent(), f.root);
  GameObject* picture = display->child(0);
  const auto height = [&] { return picture->getComponent<RectTransform>()->anchoredPosition.y; };
  EXPECT_FLOAT_EQ(height(), 0.0f);
  f.rt().seconds(0.5f);
  // Half the height after half a second; the next check, at 1.1 seconds, finds the rise finished.
  EXPECT_NEAR(height(), 60.0f, 3.0f);
  f.rt().seconds(0.6f);
  EXPECT_NEAR(height(), 120.0f, 0.2f);
  EXPECT_NEAR(picture->transform().localScale().x, 3.0f, 0.01f);
  // The sparkle comes once the prize has risen, on the prize.
  ASSERT_EQ(display->childCount(), 2u);
  auto* sparkle = display->child(1)->getComponent<ParticleSystem>();
  ASSERT_NE(sparkle, nullptr);
  EXPECT_TRUE(sparkle->isPlaying());
  f.rt().prefs->setInt(keys::Coins, 10);
  f.manager->ClaimReward();
  // Gives the claimed prize a frame to be removed before the children are counted.
  f.rt().frames(1);
  EXPECT_EQ(f.manager->rewardDisplay(), nullptr);
  EXPECT_EQ(f.root->childCount(), 1u);
  // 10 stored plus the 300 of segment 2. The claim also returns the wheel to its start angle.
  EXPECT_EQ(f.coins(), 310);
  EXPECT_NEAR(deltaAngle(-45.0f, f.angle()), 0.0f, 1e-3f);
  EXPECT_FALSE(f.wheel->activeSelf());  // showing it again is the scene's part
}

TEST(WheelManager, AClaimDuringThePrizeAnimationEndsItWithoutTheSparkle) {
  WheelFixture f(6, 1);
  f.manager->rewardEffectPrefab = f.engine().assets().findTemplate("PrizeSparkle");
  f.manager->SpinTheWheel();
  f.rt().seconds(4.5f);
  f.manager->StartReward();
  f.rt().seconds(0.5f);
  f.manager->ClaimReward();
  // Added to the half second before the claim, this is longer than the whole rise, so an animation
  // still running would have brought its sparkle by now.
  f.rt().seconds(1.0f);
  EXPECT_EQ(f.root->childCount(), 1u);
  EXPECT_EQ(f.engine().findObjectsOfType<ParticleSystem>().size(), 0u);
  // A claim in mid-animation still pays the full value of segment 1.
  EXPECT_EQ(f.coins(), 200);
}

TEST(WheelManager, SimulationTalliesTheKindsDrawn) {
  WheelFixture f(3, 0);
  f.manager->wheelItems[1].itemType = Gem;
  f.manager->SimulateTheWheel(5);
  // Kinds are counted, not segments: segments 0 and 2 share the Coin line, Gem is listed although
  // never drawn, and None, which is not on the wheel, has no line.
  EXPECT_TRUE(f.logged("Results from 5 won items:\nFound Coin 5 time(s).\nFound Gem 0 time(s).\n"));
}

TEST(WheelManager, AnEmptyWheelOffersNothing) {
  WheelFixture f(0);
  f.rt().prefs->setInt(keys::Coins, 10);
  f.manager->SpinTheWheel();
  f.manager->SpinTheWheel();
  f.rt().seconds(5.0f);
  f.manager->StartReward();
  f.manager->ClaimReward();
  EXPECT_EQ(f.coins(), 10);
  int warnings = 0;
  for (const auto& l : f.rt().log.lines()) warnings += l.level == LogLevel::Warning;
  // Two spins, a prize and a claim together give a single warning.
  EXPECT_EQ(warnings, 1);
}

TEST(FortuneWheel, TurnsBySlowingStepsUntilItStops) {
  struct Case {
    float slowdown;
    int steps;
    // The sums fit a first step of 25 degrees that shrinks by the slowdown each time: 25 + 24.9 +
    // ... + 0.1 is 250 × 25.1 / 2 = 3137.5. Half the slowdown doubles the steps.
    double degrees;
  } cases[] = {{0.1f, 250, 3137.5}, {0.05f, 500, 6262.5}};
  for (const Case& c : cases) {
    GameFixture f;
    GameObject* o = f.engine().createObject("Wheel");
    auto* image = o->addComponent<Image>();
    auto* wheel = o->addComponent<FortuneWheel>();
    wheel->wheelImage = image;
    // One step a frame: each step waits 0.01 s, at least one frame.
    (void)wheel->startRoutine(wheel->SpinCoroutine(c.slowdown));
    int steps = 0;
    double turned = 0.0;
    float last = 0.0f;
    // 700 frames leave room for the longer case of 500 steps; the idle frames after it add neither
    // steps nor degrees.
    for (int frame = 0; frame < 700; ++frame) {
      // Read before the frame runs, so a step made directly by startRoutine is counted too.
      const float step = deltaAngle(last, o->transform().localEulerAngles().z);
      last = o->transform().localEulerAngles().z;
      if (step > 0.0f) ++steps;
      turned += step;
      f.rt().frames(1);
    }
    EXPECT_NEAR(steps, c.steps, 1) << c.slowdown;
    EXPECT_NEAR(turned, c.degrees, 2.0) << c.slowdown;
  }
}

TEST(ResourceTracker, AddsTheValueToTheLabelOfItsKind) {
  struct Case {
    ITEM_TYPES type;
    // The first label is for coins and the second for gems. 12 + 5 gives 17, text that is no
    // number counts as 0 and becomes 5, and None leaves both alone.
    std::string coins, gems;
  } cases[] = {{Coin, "17", "abc"}, {Gem, "12", "5"}, {None, "12", "abc"}};
  for (const Case& c : cases) {
    GameFixture f;
    GameObject* o = f.engine().createObject("Tally");
    auto* tracker = o->addComponent<ResourceTracker>();
    for (const char* shown : {"12", "abc"}) {
      auto* label = f.engine().createObject(shown, o)->addComponent<Text>();
      label->text = shown;
      // The order matters: the label's place in the list, not its name, decides its kind.
      tracker->textMeshes.push_back(label);
    }
    WheelItem item;
    item.itemType = c.type;
    item.itemValue = 5;
    tracker->AddResources(item);
    EXPECT_EQ(tracker->textMeshes[0]->text, c.coins);
    EXPECT_EQ(tracker->textMeshes[1]->text, c.gems);
  }
}

}  // namespace
}  // namespace hs::test
