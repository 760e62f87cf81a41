#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "NavTestWorld.h"

namespace hs {
namespace {

using navtest::floorSurface;
using navtest::kDt;

// One search iteration per update: every path takes several updates to plan, so what happens
// while agents wait their turn can be watched.
NavCrowdSettings starved() {
  NavCrowdSettings s;
  s.planIterations = 1;
  return s;
}

constexpr Vec3 kEast{6.0f, 0.0f, 0.5f};
constexpr Vec3 kNorth{0.0f, 0.0f, 7.0f};

float pathLength(const NavCrowd& crowd, AgentId id, Vec3 goal) {
  const std::vector<Vec3> path = floorSurface().findPath(crowd.position(id), goal);
  return path.empty() ? -1.0f : navtest::length(path);
}

// Updates until the agent's path is planned; the number of updates it took (-1: never).
int planned(NavCrowd& crowd, AgentId id, int limit = 500) {
  for (int i = 1; i <= limit; ++i) {
    crowd.update(kDt);
    if (!crowd.pathPending(id)) return i;
  }
  return -1;
}

TEST(NavPlanQueue, BurstIsPlannedInTheOrderAskedWhileTheOthersWait) {
  Log log;
  log.setEcho(false);
  NavCrowd crowd(floorSurface(), log, starved());
  std::vector<AgentId> ids;
  for (int i = 0; i < 6; ++i) ids.push_back(crowd.addAgent({-8.0f, 0.0f, -8.0f + 3.0f * static_cast<float>(i)}));
  for (AgentId id : ids) ASSERT_TRUE(crowd.setDestination(id, kEast));

  std::vector<Vec3> starts;
  for (AgentId id : ids) starts.push_back(crowd.position(id));
  std::size_t done = 0;
  for (int update = 0; update < 2000 && done < ids.size(); ++update) {
    crowd.update(kDt);
    std::size_t now = 0;
    while (now < ids.size() && !crowd.pathPending(ids[now])) ++now;
    for (std::size_t i = now; i < ids.size(); ++i) {
      ASSERT_TRUE(crowd.pathPending(ids[i])) << "agent " << i << " was planned before one asking earlier";
      EXPECT_EQ(crowd.remainingDistance(ids[i]), 0.0f) << i;
      EXPECT_EQ(crowd.position(ids[i]), starts[i]) << "a fresh agent waits where it is";
    }
    ASSERT_GE(now, done);
    ASSERT_LE(now - done, 1u) << "one iteration an update finishes at most one path";
    // Just planned: the distance is the path's from where the agent stands.
    if (now > done) {
      EXPECT_NEAR(crowd.remainingDistance(ids[done]), pathLength(crowd, ids[done], kEast), 0.05f);
    }
    done = now;
  }
  EXPECT_EQ(done, ids.size());
}

TEST(NavPlanQueue, DestinationChangedDuringItsSearchIsPlannedForTheNewPlace) {
  Log log;
  log.setEcho(false);
  NavCrowd crowd(floorSurface(), log, starved());
  const AgentId id = crowd.addAgent({-6.0f, 0.0f, 0.5f});
  crowd.setDestination(id, kEast);
  crowd.update(kDt);
  ASSERT_TRUE(crowd.pathPending(id));  // its search is under way
  crowd.setDestination(id, kNorth);

  ASSERT_GT(planned(crowd, id), 0);
  EXPECT_NEAR(crowd.remainingDistance(id), pathLength(crowd, id, kNorth), 0.05f);
  navtest::run(crowd, 8.0f);
  EXPECT_LE(crowd.remainingDistance(id), 0.03f);  // and arrives there
}

TEST(NavPlanQueue, AgentLeavingDuringItsSearchHoldsNobodyUp) {
  Log log;
  log.setEcho(false);
  NavCrowd crowd(floorSurface(), log, starved());
  const AgentId leaving = crowd.addAgent({-6.0f, 0.0f, 0.5f});
  const AgentId staying = crowd.addAgent({-6.0f, 0.0f, -6.0f});
  crowd.setDestination(leaving, kEast);
  crowd.setDestination(staying, kEast);
  crowd.update(kDt);
  crowd.removeAgent(leaving);
  // The next agent takes the freed slot with an errand of its own.
  const AgentId next = crowd.addAgent({6.0f, 0.0f, -6.0f});
  ASSERT_EQ(next.index, leaving.index);
  crowd.setDestination(next, kNorth);

  ASSERT_GT(planned(crowd, staying), 0);
  ASSERT_GT(planned(crowd, next), 0);
  EXPECT_NEAR(crowd.remainingDistance(next), pathLength(crowd, next, kNorth), 0.05f);
  EXPECT_FALSE(crowd.pathPending(leaving));
}

// While its next path is searched the agent walks on along the one it has; the new one then
// starts where it has got to, with no jump back to where it asked.
TEST(NavPlanQueue, AgentWalksOnWhileSearchedAndSetsOffFromWhereItIs) {
  Log log;
  log.setEcho(false);
  NavCrowd crowd(floorSurface(), log, starved());
  const AgentId id = crowd.addAgent({-8.0f, 0.0f, -8.0f});
  crowd.setDestination(id, {8.0f, 0.0f, -8.0f});
  ASSERT_GT(planned(crowd, id), 0);
  navtest::run(crowd, 1.0f);

  crowd.setDestination(id, kNorth);
  const float held = crowd.remainingDistance(id);
  Vec3 last = crowd.position(id);
  const Vec3 asked = last;
  const float step = AgentParams{}.speed * kDt * 1.01f;
  int updates = 0;
  while (crowd.pathPending(id) && updates++ < 500) {
    crowd.update(kDt);
    EXPECT_LE(glm::distance(crowd.position(id), last), step);
    if (crowd.pathPending(id)) {
      EXPECT_EQ(crowd.remainingDistance(id), held);
    }
    last = crowd.position(id);
  }
  ASSERT_FALSE(crowd.pathPending(id));
  EXPECT_GT(glm::distance(crowd.position(id), asked), 0.5f) << "it stood still while waiting";
  EXPECT_NEAR(crowd.remainingDistance(id), pathLength(crowd, id, kNorth), 0.05f);
  navtest::run(crowd, 8.0f);
  EXPECT_LE(crowd.remainingDistance(id), 0.03f);  // and arrives there
}

}  // namespace
}  // namespace hs
