/*
 * Tests the autopilot from its parts up to a whole mission. The grid tests block shapes on a map
 * and ask for clear lines and paths, and the steering test feeds angles and distances to a pure
 * function. The last test hands the stick to the autopilot, plays a mission twice in separate
 * fixtures and compares the outcomes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GameplayFixture.h"
#include "gameplay/AutopilotGrid.h"

namespace hs::test {
namespace {

// A 40 × 40 yard with a wall across the middle and a gap at its east end.
AutopilotGrid yard() {
  AutopilotGrid g;
  g.reset({-20, -20}, {20, 20}, 1.0f);
  // The rectangle is given by its centre and half sizes: x runs from -2 - 18 = -20 to -2 + 18 =
  // 16, which leaves the gap between 16 and 20.
  g.blockRect({-2, 0}, {18, 1}, 0.0f, 0.5f);
  return g;
}

TEST(AutopilotGrid, AWallBlocksTheStraightLineAndThePathGoesRoundItsEnd) {
  AutopilotGrid g = yard();
  const Vec2 from{-5, -10}, to{-5, 10};
  EXPECT_FALSE(g.clearLine(from, to, 0.5f));
  EXPECT_TRUE(g.clearLine({-15, -10}, {15, -10}, 0.5f));
  const auto path = g.findPath(from, to);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.back(), to);
  Vec2 at = from;
  bool passedTheGap = false;
  for (const Vec2& p : path) {
    // Neighbouring cells are at most about 1.41 apart on the diagonal, so the limit leaves some
    // slack but fails a jump of three cells.
    EXPECT_LE(glm::length(p - at), 2.2f);  // cell by cell
    EXPECT_FALSE(g.blockedAt(p));
    passedTheGap |= p.x > 16.0f && std::abs(p.y) < 2.0f;
    at = p;
  }
  EXPECT_TRUE(passedTheGap);
}

TEST(AutopilotGrid, TurnedObstaclesBlockWhereTheyStandAndEnclosuresHaveNoWayIn) {
  AutopilotGrid g;
  g.reset({-20, -20}, {20, 20}, 1.0f);
  g.blockRect({0, 0}, {8, 0.5f}, 90.0f, 0.0f);  // turned a quarter: it runs north to south
  EXPECT_TRUE(g.blockedAt({0.2f, 6.5f}));
  EXPECT_FALSE(g.blockedAt({6.5f, 0.2f}));
  EXPECT_TRUE(g.blockedAt({30, 0}));  // outside the grid
  // The circles ring (10, 0), whose own cell stays free because their rims are 1.5 away.
  // Neighbouring centres are 5.66 apart, which leaves slits of about 0.66, narrower than a cell,
  // and the search must not slip through.
  for (Vec2 c : {Vec2{10, 4}, Vec2{10, -4}, Vec2{14, 0}, Vec2{6, 0}}) g.blockCircle(c, 2.5f);
  EXPECT_TRUE(g.findPath({-15, 0}, {10, 0}).empty());
}

TEST(AutopilotSteering, TurnsTowardsTheTargetAndRunsOnlyWhenRoughlyLinedUp) {
  struct Case {
    float error, distance;
    Vec3 input;
  };
  const float d = 1.0f / std::sqrt(2.0f);
  // The turn is the error over 35 degrees, held to ±1: 17.5 gives 0.5. Forward is 1 up to 45
  // degrees, 0.35 at 60, 0 at 150, and 0.2 when the target is 3 away. The pair is then cut to
  // length 1, so (0.5, 1) is divided by √1.25.
  for (const Case& c : {Case{0, 30, {0, 1, 0}}, Case{17.5f, 30, {0.5f / std::sqrt(1.25f), 1 / std::sqrt(1.25f), 0}},
                        Case{-60, 30, {-1 / std::hypot(1.0f, 0.35f), 0.35f / std::hypot(1.0f, 0.35f), 0}},
                        Case{150, 30, {1, 0, 0}}, Case{35, 3, {1 * d * std::sqrt(2.0f) / std::hypot(1.0f, 0.2f), 0.2f / std::hypot(1.0f, 0.2f), 0}},
                        Case{45, 30, {d, d, 0}}}) {
    const Vec3 got = Autopilot::steer(c.error, c.distance);
    EXPECT_NEAR(got.x, c.input.x, 1e-4f) << c.error << " " << c.distance;
    EXPECT_NEAR(got.y, c.input.y, 1e-4f) << c.error << " " << c.distance;
  }
}

struct Outcome {
  int32_t coins;
  Vec3 bull;
  bool over;
};

Outcome freeMissionWithTheAutopilot() {
  GameplayFixture f;
  f.freeMission();
  f.frames(1);
  f.manager().StartGame();
  // The stick is handed over only after the start, and the 92 seconds that follow must be enough
  // for the mission to end.
  f.engine().input().setStickSource(StickSource::Autopilot);
  f.seconds(92.0f);
  return {f.prefs().getInt("Coins"), f.manager().bull()->transform().position(), f.manager().gameOver()};
}

// The same seed and inputs replay the same mission: every kill, every coin, to the bull's place.
TEST(Autopilot, AFreeMissionReplaysExactlyAndEarnsAHundredPerKill) {
  const Outcome a = freeMissionWithTheAutopilot();
  const Outcome b = freeMissionWithTheAutopilot();
  EXPECT_TRUE(a.over);
  EXPECT_GE(a.coins, 500);  // it does knock civilians down
  EXPECT_EQ(a.coins % 100, 0);
  EXPECT_EQ(a.coins, b.coins);
  // The positions are compared exactly, without a tolerance, so even a rounding difference between
  // the runs fails.
  EXPECT_EQ(a.bull, b.bull);
}

}  // namespace
}  // namespace hs::test
