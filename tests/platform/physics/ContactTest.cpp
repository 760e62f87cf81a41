// Collision begins: once per touching pair, told from both sides, with the compound child
// that was hit.

#include "PhysicsFixture.h"

namespace hs::test {
namespace {

// The parameter chooses the floor: true for a triangle mesh, false for a box. Both must report the
// same events.
class LandingTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LandingTest, FallingBoxBeginsOnceAndAgainAfterLeaving) {
  const BodyId floor = ground(/*asMesh=*/GetParam());
  const BodyId crate = box(BodyType::Dynamic, Vec3(0.0f, 2.0f, 0.0f));
  world.setBodyUserData(crate, 7);
  const ColliderId crateCollider = lastCollider;

  int begins = 0;
  // The crate falls 1.5 units, which takes about 0.55 s or 28 steps. The remaining steps let it
  // rest, so a begin repeated during lasting contact would be counted.
  for (int i = 0; i < 100; ++i) {
    world.step(kStep);
    const auto heard = beginsOf(crate);
    // Checked on every step, also on those without a contact, where both lists must be empty.
    ASSERT_EQ(beginsOf(floor).size(), heard.size()) << "both sides hear a beginning";
    for (const CollisionEvent& e : heard) {
      ++begins;
      EXPECT_EQ(e.otherBody, floor);
      EXPECT_EQ(e.thisUserData, 7u);
      ASSERT_FALSE(e.contacts.empty());
      for (const ContactPoint& p : e.contacts) {
        EXPECT_EQ(p.thisCollider, crateCollider);
        EXPECT_EQ(p.otherCollider, groundCollider);
        EXPECT_GT(p.normal.y, 0.99f) << "from the floor towards the crate";
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
        // A contact may be reported slightly before the surfaces touch, so a small positive gap is
        // allowed.
        EXPECT_LE(p.separation, 0.011f);
      }
      // The floor's view of the same contact: the colliders change places and the normal is turned
      // round.
      const CollisionEvent mirror = beginsOf(floor).front();
      EXPECT_EQ(mirror.otherBody, crate);
      EXPECT_EQ(mirror.contacts.front().thisCollider, groundCollider);
      EXPECT_LT(mirror.contacts.front().normal.y, -0.99f) << "from the crate towards the floor";
    }
  }
  EXPECT_EQ(begins, 1);
  EXPECT_NEAR(world.position(crate).y, 0.5f, 0.05f) << "the crate rests on the floor";

  // Lifting the crate ends the contact, so the second landing counts as a new beginning. Its speed
  // is cleared so that it falls from rest as before.
  world.setPosition(crate, Vec3(0.0f, 2.0f, 0.0f));
  world.setVelocity(crate, Vec3(0.0f));
  for (int i = 0; i < 100; ++i) {
    world.step(kStep);
    begins += static_cast<int>(beginsOf(crate).size());
  }
  EXPECT_EQ(begins, 2);
}

INSTANTIATE_TEST_SUITE_P(Floors, LandingTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Mesh" : "Box"; });

struct HitCase {
  const char* name;
  Vec3 start;
  Vec3 velocity;
  const char* expectedTag;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class CompoundHitTest : public PhysicsTest, public ::testing::WithParamInterface<HitCase> {};

// The struck body is frozen on all axes, so its parts stay where the start positions of the cases
// expect them.
TEST_P(CompoundHitTest, FirstContactNamesTheChildThatWasHit) {
  const HitCase& c = GetParam();
  BodyDesc b = BodyDesc::of(BodyType::Dynamic, Vec3(0.0f));
  b.useGravity = false;
  b.mass = 500.0f;
  b.freeze = Freeze::All;
  const BodyId bull = world.createBody(b);
  ColliderDesc trunk = ColliderDesc::box(Vec3(0.6f, 0.6f, 1.2f));
  trunk.tag = "Body";
  world.addCollider(bull, trunk);
  ColliderDesc head = ColliderDesc::box(Vec3(0.35f));
  // The head spans z from 1.15 to 1.85 and the trunk ends at 1.2. The head therefore sticks out in
  // front, and a body coming from +z meets it first.
  head.center = Vec3(0.0f, 0.3f, 1.5f);
  head.tag = "Head";
  world.addCollider(bull, head);

  BodyDesc h = BodyDesc::of(BodyType::Dynamic, c.start);
  h.useGravity = false;
  const BodyId human = world.createBody(h);
  world.addCollider(human, ColliderDesc::capsule(0.3f, 1.8f));

  bool hit = false;
  // At 5 m/s the human covers 0.1 a step, up to 6 units in all, which is enough to reach the
  // target from each start. The loop ends with the first step that reports a hit.
  for (int i = 0; i < 60 && !hit; ++i) {
    world.setVelocity(human, c.velocity);
    world.step(kStep);
    for (const CollisionEvent& e : world.contactBegins()) {
      hit = true;
      const ContactPoint& first = e.contacts.front();
      // Either body may be the event's own side, so the struck child is read from the side that
      // belongs to the compound.
      if (e.thisBody == bull) {
        EXPECT_EQ(world.colliderTag(first.thisCollider), c.expectedTag) << c.name;
      } else {
        EXPECT_EQ(world.colliderTag(first.otherCollider), c.expectedTag) << c.name;
      }
    }
  }
  EXPECT_TRUE(hit) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Sides, CompoundHitTest,
    ::testing::Values(HitCase{"head on", {0.0f, 0.3f, 4.0f}, {0.0f, 0.0f, -5.0f}, "Head"},
                      HitCase{"flank", {3.0f, 0.0f, -0.5f}, {-5.0f, 0.0f, 0.0f}, "Body"},
                      HitCase{"rear", {0.0f, 0.0f, -4.0f}, {0.0f, 0.0f, 5.0f}, "Body"}),
    [](const auto& info) { return caseName(info.param.name); });

TEST_F(PhysicsTest, DisabledColliderNeitherCollidesNorBegins) {
  ground();
  const BodyId crate = box(BodyType::Dynamic, Vec3(0.0f, 1.0f, 0.0f));
  // Only the collider is switched off; the floor's body stays in the world and is used again
  // below.
  world.setColliderEnabled(groundCollider, false);
  int begins = 0;
  for (int i = 0; i < 50; ++i) {
    world.step(kStep);
    begins += static_cast<int>(world.contactBegins().size());
  }
  EXPECT_EQ(begins, 0);
  // One second of free fall is nearly 5 units, so the crate ends far below -1.
  EXPECT_LT(world.position(crate).y, -1.0f) << "fell through the switched-off floor";

  world.setColliderEnabled(groundCollider, true);
  // The crate is under the floor by now. It is put back above and stopped before the next step, so
  // it lands from rest, 0.5 lower.
  world.setPosition(crate, Vec3(0.0f, 1.0f, 0.0f));
  world.setVelocity(crate, Vec3(0.0f));
  for (int i = 0; i < 50; ++i) {
    world.step(kStep);
    begins += static_cast<int>(beginsOf(crate).size());
  }
  EXPECT_EQ(begins, 1);
  EXPECT_NEAR(world.position(crate).y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, ContactsNeedADynamicBody) {
  // A kinematic box swept through a static one meets nothing.
  box(BodyType::Static, Vec3(0.0f));
  const BodyId mover = box(BodyType::Kinematic, Vec3(-3.0f, 0.0f, 0.0f));
  for (int i = 1; i <= 30; ++i) {
    // Moves by 0.2 a step from -3 to 3, through the static box at the origin. Neither body is
    // dynamic, so no step may report a contact.
    world.setKinematicTarget(mover, Vec3(-3.0f + 0.2f * static_cast<float>(i), 0.0f, 0.0f),
                             Quat(1, 0, 0, 0));
    world.step(kStep);
    EXPECT_TRUE(world.contactBegins().empty());
  }
}

class ContinuousTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ContinuousTest, SweptBodyStopsAtAThinWallOthersTunnel) {
  const bool continuous = GetParam();
  // The wall is 0.2 thick, from z = 4.9 to 5.1.
  box(BodyType::Static, Vec3(0.0f, 0.0f, 5.0f), Vec3(2.0f, 2.0f, 0.1f));
  BodyDesc d = BodyDesc::of(BodyType::Dynamic, Vec3(0.0f));
  d.useGravity = false;
  d.continuous = continuous;
  const BodyId shot = world.createBody(d);
  world.addCollider(shot, ColliderDesc::sphere(0.1f));
  // The ball's centre goes from 3 to 6 in the second step. With a radius of 0.1 it overlaps the
  // wall at neither place, so only a sweep between them can find it.
  world.setVelocity(shot, Vec3(0.0f, 0.0f, 150.0f));  // 3 units a step
  steps(5);
  if (continuous) {
    // Stopped on the near side; without the sweep the ball flies on to about 15.
    EXPECT_LT(world.position(shot).z, 5.0f);
  } else {
    EXPECT_GT(world.position(shot).z, 5.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ContinuousTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Swept" : "Discrete"; });

}  // namespace
}  // namespace hs::test
