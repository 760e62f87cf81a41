// The character controller: falls onto ground, slides along walls, reports what it touched.

#include "PhysicsFixture.h"
#include "platform/physics/CharacterController.h"

namespace hs::test {
namespace {

// A floor at y = 0 and a wall whose face is at x = 2.
class CharacterTest : public PhysicsTest {
protected:
  // The wall is 1 thick around x = 2.5 and reaches from the floor up to 4, so a character cannot
  // pass over it.
  CharacterTest() {
    ground();
    box(BodyType::Static, Vec3(2.5f, 2.0f, 0.0f), Vec3(0.5f, 2.0f, 10.0f));
  }
  CharacterDesc desc() const {
    CharacterDesc d;
    d.position = Vec3(0.0f, 1.5f, 0.0f);  // capsule centre; 2 high, 0.5 wide
    return d;
  }
};

TEST_F(CharacterTest, FallsOntoTheGroundAndIsGrounded) {
  CharacterController c(world, desc());
  // The capsule's foot starts 0.5 above the floor, so a drop of 0.2 touches nothing yet.
  EXPECT_EQ(c.move(Vec3(0.0f, -0.2f, 0.0f)), CollisionFlags::None);
  EXPECT_FALSE(c.isGrounded());
  // Asks for 2 more units down where only 0.3 are left; the floor has to take up the rest.
  for (int i = 0; i < 10; ++i) c.move(Vec3(0.0f, -0.2f, 0.0f));
  EXPECT_TRUE(c.isGrounded());
  EXPECT_NEAR(c.position().y, 1.0f, 0.03f) << "resting a skin above the floor";
  EXPECT_GE(c.position().y, 1.0f);
}

TEST_F(CharacterTest, SlidesAlongAWallItRunsInto) {
  CharacterController c(world, desc());
  const CollisionFlags flags = c.move(Vec3(3.0f, 0.0f, 3.0f));
  EXPECT_TRUE(hasAny(flags, CollisionFlags::Sides));
  EXPECT_FALSE(hasAny(flags, CollisionFlags::Below));
  const Vec3 p = c.position();
  // The wall's face at 2 less the radius of 0.5 gives 1.5.
  EXPECT_NEAR(p.x, 1.5f, 0.03f) << "stopped a radius and a skin before the wall";
  EXPECT_LE(p.x, 1.5f);
  EXPECT_NEAR(p.z, 3.0f, 1e-3f) << "the part along the wall is kept";
  EXPECT_NEAR(p.y, 1.5f, 1e-4f);
}

TEST_F(CharacterTest, WalksOnTheGroundWhilePressedDown) {
  CharacterDesc d = desc();
  // The foot is 0.01 above the floor, less than the 0.05 pushed down per move, so even the first
  // move touches ground.
  d.position.y = 1.01f;
  CharacterController c(world, d);
  for (int i = 0; i < 20; ++i) {
    const CollisionFlags f = c.move(Vec3(0.0f, -0.05f, 0.1f));
    EXPECT_TRUE(hasAny(f, CollisionFlags::Below)) << "move " << i;
  }
  // 20 moves of 0.1: pressing down costs no forward way.
  EXPECT_NEAR(c.position().z, 2.0f, 1e-3f);
}

TEST_F(CharacterTest, PushesOutOfWhatMovedIntoIt) {
  CharacterDesc d = desc();
  d.position = Vec3(1.8f, 1.5f, 0.0f);  // 0.3 into the wall
  CharacterController c(world, d);
  // Even a move of zero length resolves an overlap.
  c.move(Vec3(0.0f));
  EXPECT_LE(c.position().x, 1.5f + 1e-3f);
}

TEST_F(CharacterTest, ItsBodyEntersTriggers) {
  const BodyId zone = box(BodyType::Static, Vec3(0.0f, 1.0f, 3.0f), Vec3(1.0f), true);
  CharacterController c(world, desc());
  int entries = 0;
  // Walks 6 units, right through the zone from z = 2 to 4. The step after each move is what
  // reports triggers, and staying inside must not count as another entry.
  for (int i = 0; i < 30; ++i) {
    c.move(Vec3(0.0f, 0.0f, 0.2f));
    world.step(kStep);
    for (const TriggerEvent& e : world.triggerEnters()) {
      if (e.thisBody == zone && e.otherBody == c.body()) ++entries;
    }
  }
  EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace hs::test
