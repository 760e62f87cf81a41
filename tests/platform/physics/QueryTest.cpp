// Ray queries: the nearest hit, with triggers and an ignored body left out on request.

#include <limits>
#include <optional>

#include "PhysicsFixture.h"

namespace hs::test {
namespace {

// Along +z from the origin: a trigger at 3, a crate at 5, a wall at 10 (each half 0.5 deep).
class RaySceneTest : public PhysicsTest {
protected:
  // With half depths of 0.5 the front faces stand at z = 2.5, 4.5 and 9.5, the distances the cases
  // below expect. Gravity is off so that the dynamic crate stays on the ray when the world is
  // stepped.
  RaySceneTest() {
    gate = box(BodyType::Static, Vec3(0, 0, 3), Vec3(0.5f), /*trigger=*/true);
    crate = box(BodyType::Dynamic, Vec3(0, 0, 5));
    // Saved at once, because the next box() call overwrites lastCollider.
    crateCollider = lastCollider;
    wall = box(BodyType::Static, Vec3(0, 0, 10), Vec3(5.0f, 5.0f, 0.5f));
    world.setGravity(Vec3(0.0f));
  }
  BodyId gate, crate, wall;
  ColliderId crateCollider;
};

// The distance counts from the ray's origin and hitZ from the world's, so they part when the ray
// starts elsewhere: from z = 5, a hit after 4.5 lies at 9.5.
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
  // The ray runs along +z, so the face it meets looks back along -z.
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f) << c.name;
  EXPECT_EQ(world.colliderBody(hit.collider), hit.body) << c.name;
}

constexpr float kFar = std::numeric_limits<float>::infinity();

// A direction of length 7 still gives 4.5, so distances are in world units, not multiples of the
// direction. A reach of 4 ends before the crate's face at 4.5, a ray started inside the crate goes
// on to the wall, and a zero direction finds nothing.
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

  // 50 * 0.02 = 1, which takes the crate's front face from 4.5 to 5.5. The second ray has to see
  // the pose the step left behind.
  world.setVelocity(crate, Vec3(0.0f, 0.0f, 50.0f));
  world.step(kStep);  // one meter further
  ASSERT_TRUE(world.raycast(Vec3(0.0f), Vec3(0, 0, 1), 100.0f, hit));
  EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
}


// The shapes colliders are made of, each alone in front of a far wall at z = 20 (its face at
// 19.5), hit from along +z: where, with which normal and on which collider.
enum class Target { Sphere, Capsule, Box, TurnedBox, Compound, Mesh };
struct ShapeCase {
  const char* name;
  Target target;
  Vec3 origin;
  bool passes;  // the ray misses the shape and meets the wall
  float distance;
  Vec3 normal;
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class RayShapeTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {
protected:
  // The collider the ray should meet; the wall's when it passes the shape.
  ColliderId build(Target t) {
    // The wall stands behind the shape so that a ray passing the shape still hits something, and
    // the test can tell the two apart by collider.
    box(BodyType::Static, Vec3(0, 0, 20), Vec3(5.0f, 5.0f, 0.5f));
    wallCollider = lastCollider;
    // A mesh collider needs a static body. The other shapes go on a kinematic one, which gravity
    // does not pull out of place during the step before the ray.
    const BodyId body = world.createBody(BodyDesc::of(
        t == Target::Mesh ? BodyType::Static : BodyType::Kinematic, Vec3(0, 0, 5)));
    switch (t) {
      case Target::Sphere: return world.addCollider(body, ColliderDesc::sphere(0.5f));
      case Target::Capsule: {
        // Height 1.8 about a centre at y = 0.9 makes the capsule reach from 0 to 1.8, with the
        // centre of its upper cap at 1.8 - 0.35 = 1.45.
        ColliderDesc d = ColliderDesc::capsule(0.35f, 1.8f);
        d.center = Vec3(0.0f, 0.9f, 0.0f);
        return world.addCollider(body, d);
      }
      case Target::Box: return world.addCollider(body, ColliderDesc::box(Vec3(0.5f)));
      case Target::TurnedBox: {
        ColliderDesc d = ColliderDesc::box(Vec3(0.5f));
        d.rotation = glm::angleAxis(glm::radians(45.0f), Vec3(0, 1, 0));
        return world.addCollider(body, d);
      }
      case Target::Compound: {
        ColliderDesc near = ColliderDesc::box(Vec3(0.25f));
        near.center = Vec3(0.0f, 0.0f, -1.0f);
        ColliderDesc far = ColliderDesc::sphere(0.5f);
        far.center = Vec3(0.0f, 0.0f, 1.0f);
        // The farther collider is added first and the nearer one returned as expected, so a query
        // that settled for the first collider of the body would fail. The nearer face is at 5 - 1
        // - 0.25 = 3.75.
        world.addCollider(body, far);
        return world.addCollider(body, near);
      }
      case Target::Mesh:
        // The quad lies at 5 + 1 = 6. By the right-hand rule its triangles face +z, away from the
        // ray, yet the case expects a normal of -z, so the reported normal is the one turned
        // towards the ray.
        return world.addCollider(
            body, ColliderDesc::mesh({{-2, -2, 1}, {2, -2, 1}, {2, 2, 1}, {-2, 2, 1}},
                                     {0, 1, 2, 0, 2, 3}));
    }
    return {};
  }
  ColliderId wallCollider;
};

TEST_P(RayShapeTest, MeetsTheShapeWhereItIs) {
  const ShapeCase& c = GetParam();
  const ColliderId shape = build(c.target);
  world.step(kStep);
  RaycastHit hit;
  ASSERT_TRUE(world.raycast(c.origin, Vec3(0, 0, 1), 100.0f, hit)) << c.name;
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
  EXPECT_EQ(hit.collider, c.passes ? wallCollider : shape) << c.name;
  EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3f) << c.name;
  EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3f) << c.name;
  EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-3f) << c.name;
}

// The sphere met at x = 0.4 has its surface sqrt(0.25 - 0.16) = 0.3 before its centre, giving 5 -
// 0.3 = 4.7 and a normal of (0.4, 0, -0.3) / 0.5. On the capsule, y = 1.6 is 0.15 above the cap's
// centre, so the distance is 5 - sqrt(0.1225 - 0.0225) = 4.683772. The turned box has an edge
// 0.707107 before its centre, and at x = 0.2 the face has receded by 0.2, giving 4.492893. A ray
// level with the box's top, at y = 0.5, still counts as a hit.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RayShapeTest,
    ::testing::Values(
        ShapeCase{"sphere head on", Target::Sphere, {0, 0, 0}, false, 4.5f, {0, 0, -1}},
        ShapeCase{"sphere off centre", Target::Sphere, {0.4f, 0, 0}, false, 4.7f, {0.8f, 0, -0.6f}},
        ShapeCase{"sphere passed by", Target::Sphere, {0.6f, 0, 0}, true, 19.5f, {0, 0, -1}},
        ShapeCase{"capsule's side", Target::Capsule, {0, 1.0f, 0}, false, 4.65f, {0, 0, -1}},
        ShapeCase{"capsule's rounded top", Target::Capsule, {0, 1.6f, 0}, false, 4.683772f,
                  {0, 0.428571f, -0.903508f}},
        ShapeCase{"over the capsule", Target::Capsule, {0, 1.85f, 0}, true, 19.5f, {0, 0, -1}},
        ShapeCase{"from inside the capsule", Target::Capsule, {0, 0.9f, 5}, true, 14.5f, {0, 0, -1}},
        ShapeCase{"box's face", Target::Box, {0, 0.3f, 0}, false, 4.5f, {0, 0, -1}},
        ShapeCase{"along a moving box's top", Target::Box, {0, 0.5f, 0}, false, 4.5f, {0, 0, -1}},
        ShapeCase{"turned box's face", Target::TurnedBox, {0.2f, 0, 0}, false, 4.492893f,
                  {0.707107f, 0, -0.707107f}},
        ShapeCase{"nearer of two colliders", Target::Compound, {0, 0, 0}, false, 3.75f, {0, 0, -1}},
        ShapeCase{"mesh", Target::Mesh, {0, 0, 0}, false, 6.0f, {0, 0, -1}}),
    [](const auto& info) { return caseName(info.param.name); });

}  // namespace
}  // namespace hs::test
