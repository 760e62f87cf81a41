/*
 * Checks that agent ids stay reliable while a crowd reuses slots and grows. An id pairs a slot
 * index with a generation, so an id kept after removal must not reach the agent that took over its
 * slot. Growth is tested with agents already under way, and both tests expect an empty log.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "NavTestWorld.h"

namespace hs {
namespace {

using navtest::floorSurface;

TEST(NavAgentId, StaleIdsDoNothing) {
  Log log;
  log.setEcho(false);
  NavCrowd crowd(floorSurface(), log);
  const AgentId old = crowd.addAgent({-6.0f, 0.0f, -6.0f});
  crowd.removeAgent(old);
  const AgentId fresh = crowd.addAgent({6.0f, 0.0f, 6.0f});
  ASSERT_EQ(fresh.index, old.index);  // the slot is reused...
  ASSERT_NE(fresh, old);              // ...under a new generation

  EXPECT_FALSE(crowd.contains(old));
  EXPECT_FALSE(crowd.setDestination(old, {-6.0f, 0.0f, 6.0f}));
  EXPECT_FALSE(crowd.warp(old, {0.0f, 0.0f, -6.0f}));
  // These setters return nothing, so their effect can only be looked for on the new agent in the
  // same slot.
  crowd.setSpeed(old, 99.0f);
  crowd.setStopped(old, true);
  crowd.setAutoBraking(old, false);
  crowd.removeAgent(old);
  crowd.update(navtest::kDt);

  EXPECT_TRUE(crowd.contains(fresh));
  EXPECT_EQ(crowd.size(), 1u);
  EXPECT_NEAR(crowd.position(fresh).x, 6.0f, 1e-4f);
  EXPECT_FLOAT_EQ(crowd.speed(fresh), AgentParams{}.speed);
  EXPECT_FALSE(crowd.stopped(fresh));
  EXPECT_TRUE(crowd.autoBraking(fresh));
  EXPECT_FALSE(crowd.pathPending(fresh));

  // Queries on a dead id give neutral answers. The infinite distance keeps a test such as "less
  // than 0.5 left" from reading as an arrival.
  EXPECT_EQ(crowd.position(old), Vec3(0.0f));
  EXPECT_EQ(crowd.speed(old), 0.0f);
  EXPECT_TRUE(std::isinf(crowd.remainingDistance(old)));
  EXPECT_FALSE(crowd.hasPath(old));
  EXPECT_FALSE(crowd.pathPending(AgentId{}));
  EXPECT_TRUE(log.lines().empty());
}

// The crowd starts small and grows; agents already walking carry on unaffected.
TEST(NavAgentId, CrowdGrowsPastItsFirstCapacity) {
  Log log;
  log.setEcho(false);
  // Room for two agents and a radius of 0.5: the six agents below exceed the first, and the last
  // one's 0.9 exceeds the second.
  NavCrowd crowd(floorSurface(), log, NavCrowdSettings{2, 0.5f});
  std::vector<AgentId> ids;
  for (int i = 0; i < 6; ++i) {
    AgentParams params;
    params.radius = i == 5 ? 0.9f : 0.4f;  // wider than the crowd was made for
    // Lanes 3 apart, from z = -8 to 7, keep the agents out of each other's way.
    const float z = -8.0f + 3.0f * static_cast<float>(i);
    ids.push_back(crowd.addAgent({-8.0f, 0.0f, z}, params));
    ASSERT_TRUE(ids.back().valid()) << i;
    crowd.setDestination(ids.back(), {8.0f, 0.0f, z});
    crowd.update(navtest::kDt);
  }
  EXPECT_EQ(crowd.size(), 6u);
  navtest::run(crowd, 12.0f);
  for (AgentId id : ids) EXPECT_LE(crowd.remainingDistance(id), 0.03f) << id.index;
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace hs
