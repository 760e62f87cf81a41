// Stale handles: calls on them do nothing and read safe defaults, even once the slot is reused.

#include "PhysicsFixture.h"

namespace hs::test {
namespace {

// Once the first body is destroyed, a second takes over its slot, so the old and new ids share an
// index and still compare unequal. Calls through the old ids have to tell the two apart, or they
// would land on the new body.
TEST_F(PhysicsTest, StaleHandlesAreNoOps) {
  const BodyId old = box(BodyType::Dynamic, Vec3(1.0f, 2.0f, 3.0f));
  const ColliderId oldCollider = lastCollider;
  world.destroyBody(old);
  EXPECT_FALSE(world.isValid(old));
  EXPECT_FALSE(world.isValid(oldCollider));

  const BodyId fresh = box(BodyType::Dynamic, Vec3(4.0f, 5.0f, 6.0f));
  const ColliderId freshCollider = lastCollider;
  EXPECT_EQ(fresh.index, old.index) << "the slot is reused";
  EXPECT_NE(fresh, old);

  // If one of these reached the slot's new owner, a check on the fresh ids further down would show
  // it: a position of 9, a static type, a disabled collider.
  world.setPosition(old, Vec3(9.0f));
  world.setVelocity(old, Vec3(9.0f));
  world.addForce(old, Vec3(900.0f), ForceMode::Impulse);
  world.setBodyType(old, BodyType::Static);
  world.setFreeze(old, Freeze::All);
  world.setColliderEnabled(oldCollider, false);
  world.setTrigger(oldCollider, true);
  world.destroyCollider(oldCollider);
  world.destroyBody(old);
  EXPECT_TRUE(world.addCollider(old, ColliderDesc::sphere(1.0f)).isNone());

  EXPECT_EQ(world.position(old), Vec3(0.0f));
  EXPECT_EQ(world.velocity(old), Vec3(0.0f));
  EXPECT_EQ(world.mass(old), 0.0f);
  EXPECT_EQ(world.colliderTag(oldCollider), "");
  EXPECT_TRUE(world.colliderBody(oldCollider).isNone());

  EXPECT_EQ(world.position(fresh), Vec3(4.0f, 5.0f, 6.0f));
  EXPECT_EQ(world.velocity(fresh), Vec3(0.0f));
  EXPECT_EQ(world.bodyType(fresh), BodyType::Dynamic);
  EXPECT_TRUE(world.colliderEnabled(freshCollider));
  EXPECT_FALSE(world.isTrigger(freshCollider));
  EXPECT_EQ(world.colliderBody(freshCollider), fresh);
  // The second destroyBody on the old id must not take the new body with it.
  EXPECT_EQ(world.bodyCount(), 1u);
  EXPECT_TRUE(log.lines().empty()) << "stale handles are normal, not errors";
}

// A live body is made first, so the empty ids are tried on a world that has something to mistake
// them for.
TEST_F(PhysicsTest, DefaultHandlesNameNothing) {
  box(BodyType::Dynamic, Vec3(0.0f));
  EXPECT_FALSE(world.isValid(BodyId{}));
  EXPECT_FALSE(world.isValid(ColliderId{}));
  EXPECT_EQ(world.position(BodyId{}), Vec3(0.0f));
}

// The crate starts in touch with the floor, its bottom at 0.5 - 0.5 = 0, so the first step reports
// one contact to both sides. If the world still remembered that pair after the destroy, the
// replacement would pass for a contact already under way and beginsOf would come back empty.
TEST_F(PhysicsTest, DestroyedBodyLeavesNoEventsBehind) {
  ground();
  const BodyId crate = box(BodyType::Dynamic, Vec3(0.0f, 0.5f, 0.0f));
  world.step(kStep);
  ASSERT_EQ(world.contactBegins().size(), 2u);
  world.destroyBody(crate);
  // A new body in the same slot, at the same spot, is a new meeting.
  const BodyId next = box(BodyType::Dynamic, Vec3(0.0f, 0.5f, 0.0f));
  world.step(kStep);
  ASSERT_EQ(beginsOf(next).size(), 1u);
}

// The body type belongs to the case because one refusal hangs on it: the moving mesh has good
// vertices and indices but sits on a dynamic body.
struct BadCollider {
  const char* name;
  ColliderDesc desc;
  BodyType bodyType;
  const char* logLine;
};
// GoogleTest finds this through the argument's namespace and prints the name in place of the raw
// bytes.
void PrintTo(const BadCollider& c, std::ostream* os) { *os << c.name; }

class BadColliderTest : public PhysicsTest, public ::testing::WithParamInterface<BadCollider> {};

TEST_P(BadColliderTest, IsRefusedWithOneLogLine) {
  const BadCollider& c = GetParam();
  const BodyId body = world.createBody(BodyDesc::of(c.bodyType, Vec3(0.0f)));
  EXPECT_TRUE(world.addCollider(body, c.desc).isNone()) << c.name;
  ASSERT_EQ(log.lines().size(), 1u) << c.name;
  EXPECT_EQ(log.lines()[0].text, c.logLine);
}

// Three vertices allow the indices 0 to 2, so the 3 in the last mesh is one too far. caseName
// replaces the spaces, which test names may not contain.
INSTANTIATE_TEST_SUITE_P(
    Content, BadColliderTest,
    ::testing::Values(
        BadCollider{"flat box", ColliderDesc::box(Vec3(1.0f, 0.0f, 1.0f)), BodyType::Static,
                    "physics: a box collider needs positive half extents"},
        BadCollider{"sphere without radius", ColliderDesc::sphere(-1.0f), BodyType::Static,
                    "physics: a sphere collider needs a positive radius"},
        BadCollider{"moving mesh", ColliderDesc::mesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}),
                    BodyType::Dynamic,
                    "physics: mesh colliders belong on static bodies; collider not made"},
        BadCollider{"mesh index past the end",
                    ColliderDesc::mesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}),
                    BodyType::Static, "physics: a mesh collider's index points past its vertices"}),
    [](const auto& info) { return caseName(info.param.name); });

}  // namespace
}  // namespace hs::test
