// Ray queries: the nearest hit, with triggers and an ignored body left out on request.

#include <limits>
#include <optional>

#include "PhysicsFixture.h"

namespace hs::test {
namespace {

// Along +z from the origin: a trigger at 3, a crate at 5, a wall at 10 (each half 0.5 deep).
class RaySceneTest : public PhysicsTest {
protected:
  RaySceneTest() {
    gate = box(BodyType::Static, Vec3(0, 0, 3), Vec3(0.5f), /*trigger=*/true);
    crate = box(BodyType::Dynamic, Vec3(0, 0, 5));
    crateCollider = lastCollider;
    wall = box(BodyType::Static, Vec3(0, 0, 10), Vec3(5.0f, 5.0f, 0.5f));
    world.setGravity(Vec3(0.0f));
  }
  BodyId gate, crate, wall;
  ColliderId crateCollider;
};

struct RayCase {
  const char* name;
  Vec3 origin;
  Vec3 direction;
  float maxDistance;
  bool includeTriggers;
  bool ignoreCrate;
  std::optional<float> distance;  // none: no hit
  float hitZ;
};
void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class RaycastTest : public RaySceneTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, FindsTheNearestCollider) {
  const RayCase& c = GetParam();
  RaycastHit hit;
  const bool found = world.raycast(c.origin, c.direction, c.maxDistance, hit, c.includeTriggers,
                                   c.ignoreCrate ? crate : BodyId{});
  ASSERT_EQ(found, c.distance.has_value()) << c.name;
  if (!found) return;
  EXPECT_NEAR(hit.distance, *c.distance, 1e-3f) << c.name;
  EXPECT_NEAR(hit.point.z, c.hitZ, 1e-3f) << c.name;
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f) << c.name;
  EXPECT_EQ(world.colliderBody(hit.collider), hit.body) << c.name;
}

constexpr float kFar = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastTest,
    ::testing::Values(
        RayCase{"crate first", {0, 0, 0}, {0, 0, 1}, 100.0f, false, false, 4.5f, 4.5f},
        RayCase{"length of direction ignored", {0, 0, 0}, {0, 0, 7}, kFar, false, false, 4.5f, 4.5f},
        RayCase{"trigger when asked", {0, 0, 0}, {0, 0, 1}, 100.0f, true, false, 2.5f, 2.5f},
        RayCase{"past an ignored body", {0, 0, 0}, {0, 0, 1}, 100.0f, false, true, 9.5f, 9.5f},
        RayCase{"too short", {0, 0, 0}, {0, 0, 1}, 4.0f, false, false, std::nullopt, 0.0f},
        RayCase{"from inside the crate", {0, 0, 5}, {0, 0, 1}, 100.0f, false, false, 4.5f, 9.5f},
        RayCase{"no direction", {0, 0, 0}, {0, 0, 0}, 100.0f, false, false, std::nullopt, 0.0f}),
    [](const auto& info) { return caseName(info.param.name); });

TEST_F(RaySceneTest, HitNamesTheBodyAndColliderAndFollowsMoves) {
  RaycastHit hit;
  ASSERT_TRUE(world.raycast(Vec3(0.0f), Vec3(0, 0, 1), 100.0f, hit));
  EXPECT_EQ(hit.body, crate);
  EXPECT_EQ(hit.collider, crateCollider);

  world.setVelocity(crate, Vec3(0.0f, 0.0f, 50.0f));
  world.step(kStep);  // one meter further
  ASSERT_TRUE(world.raycast(Vec3(0.0f), Vec3(0, 0, 1), 100.0f, hit));
  EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
}

}  // namespace
}  // namespace hs::test
