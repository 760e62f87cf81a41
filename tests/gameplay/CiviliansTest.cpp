/*
 * Runs the civilians of both modes through their rules: the order of route points, the fail
 * trigger at the finish line, turning away from walls, dying when hit, and the markers and gizmos
 * that go with them. Each test builds its own GameplayFixture and steps frames before reading a
 * target, because a controller picks its first one in its first run. Contacts are mostly built by
 * hand and passed straight to the controller, so those results do not hang on physics. One test
 * does let the physics step make the hit, since the order within a frame is its subject.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "GameplayFixture.h"
#include "gameplay/CharacterControl.h"
#include "gameplay/HumanController.h"
#include "gameplay/HumanController2.h"
#include "gameplay/WaypointsManager.h"
#include "platform/engine/Engine.h"
#include "platform/world/Animator.h"
#include "platform/world/Collider.h"
#include "platform/world/Collision.h"
#include "platform/world/MiniMap.h"
#include "platform/world/NavMeshAgent.h"

namespace hs::test {
namespace {

// The points become children in index order, so a child's index is its point number, which indexOf
// relies on. They lie 5 units apart along local x.
GameObject* route(Engine& e, int points) {
  GameObject* r = e.createObject("Route");
  for (int i = 0; i < points; ++i) e.createObject("Point" + std::to_string(i), r)->transform().setLocalPosition({i * 5.0f, 0, 0});
  return r;
}

// Gives -1 for anything that is not a direct child, so a walker without a target shows up as a
// wrong index in the comparison.
int indexOf(const GameObject* route, const GameObject* point) {
  for (std::size_t i = 0; i < route->childCount(); ++i)
    if (route->child(i) == point) return static_cast<int>(i);
  return -1;
}

// The first entry of targets is what the first run picks, and each further one comes from a
// GetTarget call, so the list needs at least one entry.
struct RouteCase {
  int points;
  int start;
  std::vector<int> targets;
};
class RouteOrder : public ::testing::TestWithParam<RouteCase> {};

// The first target is the point after the start index, and the route wraps from last to first.
TEST_P(RouteOrder, WalksThePointsAfterTheStartInALoop) {
  const RouteCase c = GetParam();
  GameplayFixture f;
  GameObject* r = route(f.engine(), c.points);
  GameObject* walker = f.engine().createObject("Walker");
  auto* h = walker->addComponent<HumanController2>();
  h->path = r;
  h->pathCounter = c.start;
  f.frames(1);  // first run picks the first target
  std::vector<int> got{indexOf(r, h->target.get())};
  // No frames pass here: the order is tested without the walker having to reach any point.
  while (got.size() < c.targets.size()) {
    h->GetTarget();
    got.push_back(indexOf(r, h->target.get()));
  }
  EXPECT_EQ(got, c.targets);
}

// Start 4 of 5 points wraps to 0, the negative starts -1 and -7 both begin at point 0, and a
// single point is its own successor.
INSTANTIATE_TEST_SUITE_P(Table, RouteOrder,
                         ::testing::Values(RouteCase{5, 2, {3, 4, 0, 1, 2, 3}}, RouteCase{5, 4, {0, 1, 2}},
                                           RouteCase{5, -1, {0, 1}}, RouteCase{3, -7, {0, 1, 2, 0}},
                                           RouteCase{1, 0, {0, 0}}));

TEST(ChallengeCivilians, EachSetsOutForThePointAfterItsLevelStartIndex) {
  GameplayFixture f;
  f.challenge(6);
  f.frames(1);
  f.manager().StartGame();
  f.frames(1);
  const LevelInfo& level = *f.manager().currentLevelInfo();
  auto walkers = f.engine().findObjectsOfType<HumanController2>();
  ASSERT_EQ(walkers.size(), level.persons.size());
  // Walker i is matched with entry i of the level's tables, so the search must return the
  // civilians in the order of those tables; the path check would show a mismatch.
  for (std::size_t i = 0; i < walkers.size(); ++i) {
    const GameObject* path = level.targetPaths[i].get();
    EXPECT_EQ(walkers[i]->path.get(), path);
    const auto n = static_cast<int>(path->childCount());
    EXPECT_EQ(indexOf(path, walkers[i]->target.get()), (level.pathCounter[i] + 1) % n) << "civilian " << i;
  }
}

// Needs the GamePlay scene loaded, because the zone is looked up by path and used without a null
// check.
TriggerContact failPoint(GameplayFixture& f) {
  TriggerContact t;
  t.otherObject = f.engine().findByPath("FinishLine/FailZone");
  t.other = t.otherObject->getComponent<Collider>();
  return t;
}

TEST(FinishLine, ACivilianInTheFailTriggerFailsWithReasonZeroAndTheSceneTitle) {
  GameplayFixture f;
  f.challenge(0, 50);
  f.frames(1);
  f.manager().StartGame();
  f.frames(1);
  auto walkers = f.engine().findObjectsOfType<HumanController2>();
  TriggerContact other;
  other.otherObject = f.engine().findByPath("FinishLine");
  other.other = f.manager().bull()->getComponent<Collider>();  // not tagged "FailPoint"
  walkers[0]->onTriggerEnter(other);
  EXPECT_FALSE(f.manager().gameOver());

  walkers[0]->onTriggerEnter(failPoint(f));
  // Must change nothing; the single "count" sound below shows that the end sequence ran once.
  walkers[1]->onTriggerEnter(failPoint(f));  // a second one in the same frame
  EXPECT_TRUE(f.manager().gameOver());
  EXPECT_FALSE(f.active("Canvas/GameplayPanel"));
  // Nothing was earned, so the total is still the 50 coins stored before loading. Both lines are
  // filled at the failure itself, before the wait for the panel.
  EXPECT_EQ(f.text(kFailEarned), "Coins Earned: 0");
  EXPECT_EQ(f.text(kFailTotal), "Total Coins: 50");
  f.seconds(1.5f);
  EXPECT_TRUE(f.active("Canvas/MissionFailPanel"));
  EXPECT_EQ(f.text(kFailTitle), "Mission Failed");
  EXPECT_EQ(f.played("count"), 1);
  EXPECT_TRUE(walkers[0]->enabled());  // it walks on
}

// ---- free-mode civilians

HumanController* spawnFree(GameplayFixture& f, Vec3 at, float yaw) {
  // The yaw is in degrees. The copy has not run yet when this returns, so callers step frames
  // before they read its target or its marker.
  GameObject* c = f.engine().instantiate(f.engine().assets().findTemplate("CivilianMale"), at,
                                         eulerToQuat({0, yaw, 0}));
  return c->getComponent<HumanController>();
}

// Looks once after each frame. A waypoint picked twice counts once, so a result of 1 means the
// target never changed.
std::size_t distinctTargets(GameplayFixture& f, HumanController* h, int frames) {
  std::set<const GameObject*> seen;
  for (int i = 0; i < frames; ++i) {
    f.frames(1);
    seen.insert(h->target.get());
  }
  return seen.size();
}

TEST(FreeCivilians, AWallInSightWithinTenUnitsMakesThemPickAnotherWaypoint) {
  GameplayFixture f;
  f.freeMission();
  HumanController* facingWall = spawnFree(f, {-25, 0, -40}, -90);  // a house front 4 units ahead
  HumanController* facingStreet = spawnFree(f, {-20, 0, -40}, 0);  // the street runs on ahead
  f.frames(6);
  // Standing still keeps the same view ahead and stops them reaching a waypoint, which would be
  // another reason to change target.
  for (auto* h : {facingWall, facingStreet}) h->gameObject().getComponent<NavMeshAgent>()->setSpeed(0.0f);
  f.frames(2);
  EXPECT_GT(distinctTargets(f, facingWall, 10), 2u);
  EXPECT_EQ(distinctTargets(f, facingStreet, 10), 1u);
}

std::size_t icons(GameplayFixture& f) {
  return f.engine().findByPath("Canvas/CanvasMiniMap")->getComponent<MiniMapController>()->icons().size();
}

TEST(FreeCivilians, AHitCivilianFallsAtOnceAndIsGoneWithItsMarkerFiveSecondsLater) {
  GameplayFixture f;
  f.freeMission();
  f.frames(2);
  const std::size_t before = icons(f);
  HumanController* h = spawnFree(f, {0, 0, 30}, 0);
  // The Ref turns false once the object is destroyed, so it can be tested after the raw pointer h
  // is no longer usable.
  Ref<GameObject> civilian(&h->gameObject());
  f.frames(2);
  EXPECT_EQ(icons(f), before + 1);

  // Seen from the civilian: its own collider is thisCollider and the bull's head is the other one.
  Collision hit;
  hit.gameObject = f.manager().bull();
  ContactPoint p;
  p.otherCollider = f.manager().bull()->find("Head")->getComponent<Collider>();
  p.thisCollider = civilian->getComponent<Collider>();
  p.normal = {0, 0, 1};
  hit.contacts.push_back(p);
  h->onCollisionEnter(hit);
  EXPECT_EQ(civilian->getComponent<NavMeshAgent>()->speed, 0.0f);
  EXPECT_FALSE(civilian->getComponent<Collider>()->enabled());
  EXPECT_TRUE(civilian->find("Model")->getComponent<Animator>()->getBool("dead"));
  EXPECT_EQ(f.played("death_male"), 1);

  f.seconds(4.9f);
  EXPECT_TRUE(civilian);
  EXPECT_EQ(icons(f), before + 1);
  // Up to 20 frames, a third of a second, so the civilian has to be gone by about 5.23 s after the
  // hit.
  for (int i = 0; i < 20 && civilian; ++i) f.frames(1);
  EXPECT_FALSE(civilian);
  EXPECT_EQ(icons(f), before);  // withdrawn by the marker as its object went
}

// A copy made between frames first runs at the next frame's step 3, after that frame's physics
// step: a civilian spawned on the bull's head dies before it has ever run.
TEST(Civilians, OneStruckBeforeItsFirstRunStopsWhereItFell) {
  for (const char* kind : {"CivilianMale", "ChallengeCivilianMale"}) {
    GameplayFixture f;
    f.freeMission();
    f.frames(2);
    const Vec3 head = f.manager().bull()->find("Head")->transform().position();
    const Vec3 ahead = f.manager().bull()->transform().forward();
    // Placed at ground height, 0.4 units in front of the head, so the very next physics step
    // brings the two together.
    GameObject* c = f.engine().instantiate(f.engine().assets().findTemplate(kind),
                                           Vec3(head.x, 0.0f, head.z) + 0.4f * ahead, Quat(1, 0, 0, 0));
    Ref<GameObject> civilian(c);
    f.frames(1);
    ASSERT_TRUE(civilian) << kind;
    ASSERT_TRUE(civilian->find("Model")->getComponent<Animator>()->getBool("dead")) << kind;
    // Half a second lets the body settle before its place is noted, and shows that the late first
    // run did not set a walking speed again.
    f.frames(30);
    EXPECT_EQ(civilian->getComponent<NavMeshAgent>()->speed, 0.0f) << kind;
    const Vec3 fell = civilian->transform().position();
    f.seconds(2.0f);
    const Vec3 now = civilian->transform().position();
    // Only the ground plane counts, so sinking or toppling is not taken for walking. At 2.4 units
    // a second a walker would cover 4.8 in these two seconds.
    EXPECT_LT(glm::length(Vec2(now.x - fell.x, now.z - fell.z)), 1.5f) << kind;  // walking: 4.8
  }
}

TEST(Markers, AMarkerDisabledAndEnabledAgainStaysOffTheMap) {
  GameplayFixture f;
  f.freeMission();
  f.frames(2);
  const std::size_t before = icons(f);
  HumanController* h = spawnFree(f, {0, 0, 30}, 0);
  f.frames(2);
  ASSERT_EQ(icons(f), before + 1);
  h->gameObject().setActive(false);
  // Read without a frame between: the marker leaves the map within setActive.
  EXPECT_EQ(icons(f), before);
  h->gameObject().setActive(true);
  // As many frames as the new marker was given above, so one that registered again would be seen.
  f.frames(2);
  EXPECT_EQ(icons(f), before);
}

TEST(Waypoints, GizmosJoinThePointsAndCloseTheLoopFromThreeOn) {
  GameplayFixture f;
  GameObject* holder = f.engine().createObject("Registry");
  auto* w = holder->addComponent<WaypointsManager>();
  EXPECT_EQ(WaypointsManager::instance.get(), w);
  // Earlier objects stay under the holder, so at n = 3 it has 6 children but the list has 3
  // entries: the counts must come from the list.
  for (int n : {0, 1, 2, 3, 16}) {
    w->waypoints.clear();
    for (int i = 0; i < n; ++i) w->waypoints.push_back(f.engine().createObject("W", holder));
    const auto g = w->gizmos();
    EXPECT_EQ(g.spheres.size(), static_cast<std::size_t>(2 * n));
    // Two points need one line; three need three, the last one closing the loop.
    EXPECT_EQ(g.lines.size(), static_cast<std::size_t>(n < 2 ? 0 : n < 3 ? 1 : n)) << n;
  }
}

}  // namespace
}  // namespace hs::test
