/*
 * Drives a single agent through a scripted run of destination changes and updates, and checks
 * after each step whether a path is pending, whether one is held and what distance remains. The
 * steps share one crowd and one agent, so each starts from the state the previous one left. Two
 * shorter tests check that the distance follows the bend around the block, and that an agent
 * placed off the floor is refused.
 */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "NavTestWorld.h"

namespace hs {
namespace {

using navtest::floorSurface;

// What remainingDistance() should read after a step.
enum class Reads { Zero, Unchanged, AlongPath, Infinity };

struct Step {
  const char* name;
  std::function<void(NavCrowd&, AgentId)> act;
  bool pending;
  bool hasPath;
  Reads reads;
};

TEST(NavPathState, RemainingDistanceFollowsThePathState) {
  Log log;
  log.setEcho(false);
  NavCrowd crowd(floorSurface(), log);
  const AgentId id = crowd.addAgent({-6.0f, 0.0f, 0.5f});
  ASSERT_TRUE(id.valid());

  // The roof lies on top of the block, 2 above the floor. It counts as a valid destination, so
  // setDestination() accepts it, and only planning shows that no path leads there.
  const Vec3 east{6.0f, 0.0f, 0.5f}, north{0.0f, 0.0f, 7.0f}, roof{0.0f, 2.0f, 0.0f};
  auto go = [](Vec3 p) {
    return [p](NavCrowd& c, AgentId a) { EXPECT_TRUE(c.setDestination(a, p)); };
  };
  auto tick = [](int frames) {
    return [frames](NavCrowd& c, AgentId) {
      for (int i = 0; i < frames; ++i) c.update(navtest::kDt);
    };
  };
  // The goal the AlongPath rows measure against. Only track() updates it, so a row that uses go()
  // must not be followed by an AlongPath row with a different destination.
  Vec3 goal = east;
  auto track = [&goal](Vec3 p) {
    return [p, &goal](NavCrowd& c, AgentId a) {
      goal = p;
      EXPECT_TRUE(c.setDestination(a, p));
    };
  };

  const Step steps[] = {
      {"fresh", [](NavCrowd&, AgentId) {}, false, false, Reads::Zero},
      {"first destination", track(east), true, false, Reads::Zero},
      {"planned", tick(1), false, true, Reads::AlongPath},
      {"walking", tick(25), false, true, Reads::AlongPath},
      {"new destination", track(north), true, true, Reads::Unchanged},
      {"planned again", tick(1), false, true, Reads::AlongPath},
      {"same destination again", go(north), false, true, Reads::Unchanged},
      {"unreachable roof", go(roof), true, true, Reads::Unchanged},
      {"unreachable planned", tick(1), false, true, Reads::Infinity},
      {"still unreachable", tick(10), false, true, Reads::Infinity},
      {"off the surface",
       [](NavCrowd& c, AgentId a) { EXPECT_FALSE(c.setDestination(a, {90.0f, 0.0f, 90.0f})); },
       false, true, Reads::Infinity},
      {"reachable again", track(east), true, true, Reads::Infinity},
      {"replanned", tick(1), false, true, Reads::AlongPath},
  };

  // Read before the first step and renewed after each one, so an Unchanged row compares with the
  // row just above it.
  float before = crowd.remainingDistance(id);
  for (const Step& step : steps) {
    step.act(crowd, id);
    const float now = crowd.remainingDistance(id);
    EXPECT_EQ(crowd.pathPending(id), step.pending) << step.name;
    EXPECT_EQ(crowd.hasPath(id), step.hasPath) << step.name;
    switch (step.reads) {
      case Reads::Zero: EXPECT_EQ(now, 0.0f) << step.name; break;
      case Reads::Unchanged: EXPECT_EQ(now, before) << step.name; break;
      case Reads::Infinity: EXPECT_TRUE(std::isinf(now)) << step.name; break;
      case Reads::AlongPath: {
        const Vec3 at = crowd.position(id);
        // Searched afresh from where the agent stands now, so the expected length shrinks as it
        // walks.
        const std::vector<Vec3> path = floorSurface().findPath(at, goal);
        ASSERT_FALSE(path.empty()) << step.name;
        EXPECT_NEAR(now, navtest::length(path), 0.05f) << step.name;
        break;
      }
    }
    before = now;
  }
}

TEST(NavPathState, DistanceAroundTheBlockIsLongerThanTheStraightLine) {
  Log log;
  log.setEcho(false);
  NavCrowd crowd(floorSurface(), log);
  const Vec3 start{-6.0f, 0.0f, 0.5f}, goal{6.0f, 0.0f, 0.5f};
  const AgentId id = crowd.addAgent(start);
  crowd.setDestination(id, goal);
  crowd.update(navtest::kDt);
  const float straight = glm::distance(crowd.position(id), goal);
  // The straight line is just under 12 long and cuts through the block; the way round must add
  // between 1 and 3 to it.
  EXPECT_GT(crowd.remainingDistance(id), straight + 1.0f);
  EXPECT_LT(crowd.remainingDistance(id), straight + 3.0f);
}

TEST(NavPathState, AgentOffTheSurfaceIsRefused) {
  Log log;
  log.setEcho(false);
  NavCrowd crowd(floorSurface(), log);
  EXPECT_FALSE(crowd.addAgent({40.0f, 0.0f, 0.0f}).valid());
  EXPECT_EQ(crowd.size(), 0u);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text,
            "navigation: agent at (40.000000, 0.000000, 0.000000) is not on the surface");
}

}  // namespace
}  // namespace hs
