/*
 * Walks agents across a test floor and checks how they move: arrival, braking, speed limits,
 * stopping, turning, warping and avoidance. A test adds an agent, gives it a destination and steps
 * the crowd by kDt, reading position, velocity and remaining distance between steps. New paths are
 * worked out during update, so a distance read right after a warp is still the old one. Tests that
 * loop over several settings remove their agents before the next round.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "NavTestWorld.h"

namespace hs {
namespace {

using navtest::floorSurface;
using navtest::kDt;

// Holds one crowd per test. log_ is declared before crowd_ because members are built in that order
// and the crowd is constructed with the log.
class NavMotion : public ::testing::Test {
protected:
  void SetUp() override { log_.setEcho(false); }
  Log log_;
  NavCrowd crowd_{floorSurface(), log_};
};

// Along the open south side of the floor, so that the path is one straight line.
constexpr Vec3 kWest{-8.0f, 0.0f, -8.0f};
// 16 units east of kWest, which at the default 3.5 per second takes a little under five seconds.
constexpr Vec3 kEast{8.0f, 0.0f, -8.0f};

// Leaves out y, so any vertical part of the velocity does not count as walking speed.
float horizontalSpeed(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

TEST_F(NavMotion, ArrivesAtItsStoppingDistance) {
  struct Case {
    float stoppingDistance;
    bool autoBraking;
  };
  const Case cases[] = {{0.0f, true}, {0.0f, false}, {1.5f, true}, {1.5f, false}};
  for (const Case& c : cases) {
    AgentParams params;
    params.stoppingDistance = c.stoppingDistance;
    params.autoBraking = c.autoBraking;
    const AgentId id = crowd_.addAgent(kWest, params);
    crowd_.setDestination(id, kEast);
    navtest::run(crowd_, 8.0f);  // 16 units at 3.5 per second, with time to spare

    const Vec3 d = crowd_.position(id) - kEast;
    const float gap = std::sqrt(d.x * d.x + d.z * d.z);
    EXPECT_NEAR(gap, c.stoppingDistance, 0.03f) << c.stoppingDistance << " " << c.autoBraking;
    EXPECT_NEAR(crowd_.remainingDistance(id), c.stoppingDistance, 0.03f);
    // Exactly zero: an arrived agent must stand still, not creep or jitter around its goal.
    EXPECT_EQ(glm::length(crowd_.velocity(id)), 0.0f);
    crowd_.removeAgent(id);
  }
}

// The speed over the last stretch before arrival: full without braking, falling with it.
TEST_F(NavMotion, AutoBrakingSlowsTheApproach) {
  struct Case {
    bool autoBraking;
    float minShare;  // of full speed, with remaining distance 0.1 .. 0.5 to go
    float maxShare;
  };
  const Case cases[] = {{false, 0.97f, 1.0f}, {true, 0.0f, 0.7f}};
  for (const Case& c : cases) {
    AgentParams params;
    params.speed = 4.0f;
    params.acceleration = 8.0f;
    params.autoBraking = c.autoBraking;
    const AgentId id = crowd_.addAgent(kWest, params);
    crowd_.setDestination(id, kEast);
    float lowest = 1e9f, highest = 0.0f;
    // The step limit ends the loop if the agent never arrives; the check after it then fails
    // instead of the test hanging.
    for (int i = 0; i < 500 && crowd_.remainingDistance(id) > 0.01f; ++i) {
      crowd_.update(kDt);
      const float left = crowd_.remainingDistance(id);
      if (left > 0.1f && left < 0.5f) {
        const float v = horizontalSpeed(crowd_.velocity(id));
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
      }
    }
    EXPECT_LE(crowd_.remainingDistance(id), 0.01f) << c.autoBraking;
    EXPECT_GE(lowest, c.minShare * params.speed) << c.autoBraking;
    EXPECT_LE(highest, c.maxShare * params.speed) << c.autoBraking;
    crowd_.removeAgent(id);
  }
}

// A runner takes its next route point just before reaching the last one: the frame in which the
// new path is pending must not cost it any speed.
TEST_F(NavMotion, RetargetingBeforeArrivalKeepsFullSpeed) {
  AgentParams params;
  params.autoBraking = false;
  const AgentId id = crowd_.addAgent({-9.0f, 0.0f, -8.0f}, params);
  const Vec3 route[] = {{-3.0f, 0.0f, -8.0f}, {3.0f, 0.0f, -8.0f}, {9.0f, 0.0f, -8.0f}};
  int next = 0;
  float slowest = 1e9f;
  for (int i = 0; i < 400 && next <= 3; ++i) {
    // The first point is handed out here too, since an agent without a destination has nothing
    // left to walk. The pending check keeps an outdated distance from using up the next point as
    // well.
    if (!crowd_.pathPending(id) && crowd_.remainingDistance(id) < 0.5f && next < 3)
      crowd_.setDestination(id, route[next++]);
    crowd_.update(kDt);
    // Measures only while the second point is the goal. That takes in the frame of the first
    // switch and leaves out the initial run-up from standstill.
    if (next >= 2 && next < 3) slowest = std::min(slowest, horizontalSpeed(crowd_.velocity(id)));
    if (next == 3 && crowd_.remainingDistance(id) < 0.5f) break;
  }
  EXPECT_EQ(next, 3);
  EXPECT_GE(slowest, 0.97f * params.speed);
}

TEST_F(NavMotion, SpeedBoundsTheDistancePerSecond) {
  for (float speed : {1.0f, 2.5f, 6.0f}) {
    AgentParams params;
    params.speed = speed;
    // High enough that the run-up hardly counts: reaching 6 takes 0.06 s and costs 0.18 units,
    // about 3 percent of the first second.
    params.acceleration = 100.0f;
    const AgentId id = crowd_.addAgent({-9.0f, 0.0f, -8.0f}, params);
    crowd_.setDestination(id, {9.0f, 0.0f, -8.0f});
    const Vec3 start = crowd_.position(id);
    Vec3 last = start;
    for (int i = 0; i < 50; ++i) {
      crowd_.update(kDt);
      const Vec3 now = crowd_.position(id);
      // The factor leaves room for float rounding only.
      EXPECT_LE(glm::distance(now, last), speed * kDt * 1.001f) << speed;
      last = now;
    }
    EXPECT_GT(glm::distance(last, start), 0.95f * speed) << speed;  // one second of walking

    // A slower speed holds from the very next step, whatever the agent was doing.
    crowd_.setSpeed(id, speed / 2.0f);
    crowd_.update(kDt);
    // Braking alone would not do. From 6, an acceleration of 100 takes off 2 in a 0.02 s step and
    // leaves 4, above the new limit of 3.
    EXPECT_LE(glm::distance(crowd_.position(id), last), speed / 2.0f * kDt * 1.001f) << speed;
    EXPECT_FLOAT_EQ(crowd_.speed(id), speed / 2.0f);
    crowd_.removeAgent(id);
  }
}

TEST_F(NavMotion, StoppedAgentHaltsAndKeepsItsPath) {
  const AgentId id = crowd_.addAgent(kWest);
  crowd_.setDestination(id, kEast);
  navtest::run(crowd_, 1.0f);
  crowd_.setStopped(id, true);
  navtest::run(crowd_, 1.0f);  // 3.5 / 8 s of braking, then standing
  const float held = crowd_.remainingDistance(id);
  const Vec3 at = crowd_.position(id);
  navtest::run(crowd_, 1.0f);
  // Exact equality, because a stopped agent may not drift even slightly.
  EXPECT_EQ(crowd_.position(id), at);
  EXPECT_EQ(crowd_.remainingDistance(id), held);
  EXPECT_TRUE(crowd_.hasPath(id));

  crowd_.setStopped(id, false);
  navtest::run(crowd_, 6.0f);
  EXPECT_LE(crowd_.remainingDistance(id), 0.03f);
}

TEST_F(NavMotion, FacingTurnsTowardsTheMotionAtTheAngularSpeed) {
  AgentParams params;
  params.angularSpeed = 90.0f;
  const AgentId id = crowd_.addAgent(kWest, params);  // faces +Z, walks +X
  EXPECT_EQ(crowd_.facing(id), Vec3(0.0f, 0.0f, 1.0f));
  crowd_.setDestination(id, kEast);
  navtest::run(crowd_, 0.5f);
  const Vec3 f = crowd_.facing(id);
  // Measured from +Z towards +X, so the start is 0 and the walking direction is 90 degrees.
  const float turned = glm::degrees(std::atan2(f.x, f.z));
  EXPECT_GT(turned, 40.0f);
  // Half a second at 90 degrees per second allows 45 at most; the lower bound of 40 leaves room
  // for a slow start.
  EXPECT_LE(turned, 45.0f + 0.01f);
  navtest::run(crowd_, 1.0f);
  // After 1.5 s the agent could have turned 135 degrees, so it must have finished the quarter turn
  // and stayed there without swinging past.
  EXPECT_NEAR(crowd_.facing(id).x, 1.0f, 1e-3f);
}

TEST_F(NavMotion, WarpMovesAtOnceAndPlansAgain) {
  const AgentId id = crowd_.addAgent(kWest);
  crowd_.setDestination(id, kEast);
  navtest::run(crowd_, 1.0f);
  const float before = crowd_.remainingDistance(id);

  ASSERT_TRUE(crowd_.warp(id, {0.0f, 0.0f, 8.0f}));
  EXPECT_NEAR(crowd_.position(id).x, 0.0f, 1e-4f);
  EXPECT_NEAR(crowd_.position(id).z, 8.0f, 1e-4f);
  EXPECT_EQ(glm::length(crowd_.velocity(id)), 0.0f);
  EXPECT_TRUE(crowd_.pathPending(id));
  // The distance is not refreshed by the warp itself; the old value stands until the next update
  // has planned the new path.
  EXPECT_EQ(crowd_.remainingDistance(id), before);

  crowd_.update(kDt);
  // Asks a separate surface for the same route, which gives a length that does not depend on the
  // crowd's own bookkeeping.
  const std::vector<Vec3> path = floorSurface().findPath(crowd_.position(id), kEast);
  EXPECT_NEAR(crowd_.remainingDistance(id), navtest::length(path), 0.05f);
  EXPECT_FALSE(crowd_.warp(id, {70.0f, 0.0f, 0.0f}));
}

TEST_F(NavMotion, AvoidanceKeepsAgentsApart) {
  for (bool avoidance : {true, false}) {
    AgentParams params;
    params.avoidance = avoidance;
    const AgentId a = crowd_.addAgent({-6.0f, 0.0f, 6.0f}, params);
    // Both agents share one line and swap places, so without avoidance they must meet head-on.
    const AgentId b = crowd_.addAgent({6.0f, 0.0f, 6.0f}, params);
    crowd_.setDestination(a, {6.0f, 0.0f, 6.0f});
    crowd_.setDestination(b, {-6.0f, 0.0f, 6.0f});
    float closest = 1e9f;
    // Five seconds for 12 units, which take about 3.4 s on a straight line; the rest allows for
    // the detour.
    for (int i = 0; i < 250; ++i) {
      crowd_.update(kDt);
      closest = std::min(closest, glm::distance(crowd_.position(a), crowd_.position(b)));
    }
    if (avoidance)
      EXPECT_GT(closest, 0.7f);  // two radii of 0.4, give or take a little squeeze
    else
      EXPECT_LT(closest, 0.1f);  // walk straight through each other
    EXPECT_LE(crowd_.remainingDistance(a), 0.03f) << avoidance;
    EXPECT_LE(crowd_.remainingDistance(b), 0.03f) << avoidance;
    crowd_.removeAgent(a);
    crowd_.removeAgent(b);
  }
}

}  // namespace
}  // namespace hs
