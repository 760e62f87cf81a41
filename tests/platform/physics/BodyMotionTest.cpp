// How bodies move: force modes, drag, frozen axes, kinematic targets and type changes.

#include <cmath>

#include "PhysicsFixture.h"

namespace hs::test {
namespace {

// One push and the change of velocity it should cause in one step of 0.02 s. Force is scaled by
// time and divided by mass, Acceleration only scaled by time, Impulse only divided by mass, and
// VelocityChange taken as it is.
struct ForceCase {
  const char* name;
  ForceMode mode;
  float mass;
  Vec3 force;
  Vec3 expected;  // change of velocity over the next step
};
// GoogleTest finds this overload by argument lookup and prints the case's name in its output
// instead of the raw bytes of the struct. It has to stay in the same namespace as the type.
void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityAtTheNextStepOnly) {
  const ForceCase& c = GetParam();
  BodyDesc d = BodyDesc::of(BodyType::Dynamic, Vec3(0.0f));
  d.mass = c.mass;
  // Without gravity the push is the only thing that can change the velocity, so the expected
  // values need no correction.
  d.useGravity = false;
  const BodyId body = world.createBody(d);
  world.addCollider(body, ColliderDesc::sphere(0.5f));

  world.addForce(body, c.force, c.mode);
  EXPECT_EQ(world.velocity(body), Vec3(0.0f)) << "nothing changes before the step";
  world.step(kStep);
  const Vec3 v = world.velocity(body);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[i], c.expected[i], 1e-5f) << c.name << " axis " << i;
  // No new force is added before this second step. The velocity must stay exactly the same, which
  // shows that the first step used the force up.
  world.step(kStep);
  EXPECT_EQ(world.velocity(body), v) << "a force acts for one step";
}

// Worked for mass 4 and a push of 100 along x: Force gives 100 * 0.02 / 4 = 0.5, Acceleration 100
// * 0.02 = 2 and Impulse 100 / 4 = 25. The last case ignores the mass and adds 3 as given.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(
        ForceCase{"force", ForceMode::Force, 4.0f, {100, 0, -50}, {0.5f, 0, -0.25f}},
        ForceCase{"acceleration", ForceMode::Acceleration, 4.0f, {100, 0, -50}, {2, 0, -1}},
        ForceCase{"impulse", ForceMode::Impulse, 4.0f, {100, 0, -50}, {25, 0, -12.5f}},
        ForceCase{"velocity change", ForceMode::VelocityChange, 4.0f, {3, 2, 1}, {3, 2, 1}}),
    [](const auto& info) { return caseName(info.param.name); });

// Three modes are queued before a single step, each worth 1 m/s for a mass of 2. A later call that
// replaced an earlier one would leave less than 3.
TEST_F(PhysicsTest, ForcesOfOneStepAddUp) {
  BodyDesc d = BodyDesc::of(BodyType::Dynamic, Vec3(0.0f));
  d.mass = 2.0f;
  d.useGravity = false;
  const BodyId body = world.createBody(d);
  world.addForce(body, Vec3(100, 0, 0));                            // 1 m/s over 0.02 s
  world.addForce(body, Vec3(2, 0, 0), ForceMode::Impulse);          // 1 m/s
  world.addForce(body, Vec3(1, 0, 0), ForceMode::VelocityChange);   // 1 m/s
  world.step(kStep);
  EXPECT_NEAR(world.velocity(body).x, 3.0f, 1e-5f);
}

struct DragCase {
  const char* name;
  float drag;
  bool gravity;
  float startSpeed;
  int steps;
  Vec3 expected;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class DragTest : public PhysicsTest, public ::testing::WithParamInterface<DragCase> {};

// Each step multiplies the velocity by 1 - drag * dt, not below zero, once the accelerations have
// been applied.
TEST_P(DragTest, DampsAfterTheStepsAccelerations) {
  const DragCase& c = GetParam();
  BodyDesc d = BodyDesc::of(BodyType::Dynamic, Vec3(0.0f, 100.0f, 0.0f));
  d.drag = c.drag;
  d.useGravity = c.gravity;
  const BodyId body = world.createBody(d);
  world.setVelocity(body, Vec3(c.startSpeed, 0.0f, 0.0f));
  steps(c.steps);
  const Vec3 v = world.velocity(body);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[i], c.expected[i], 1e-5f) << "axis " << i;
}

// Drag 5 gives a factor of 1 - 5 * 0.02 = 0.9, so three steps take 10 down to 7.29. Drag 100 would
// give -1 and is held at 0. With gravity, one step first gains -9.81 * 0.02 and then keeps 0.98 of
// it, about -0.192; damping first would leave the full -0.196.
INSTANTIATE_TEST_SUITE_P(
    Cases, DragTest,
    ::testing::Values(DragCase{"none", 0.0f, false, 10.0f, 3, {10, 0, 0}},
                      DragCase{"tenth per step", 5.0f, false, 10.0f, 3, {10 * 0.9f * 0.9f * 0.9f, 0, 0}},
                      // drag·dt above 1 stops the body rather than turning it round
                      DragCase{"overdamped", 100.0f, false, 10.0f, 1, {0, 0, 0}},
                      // gravity first, then the damping of the same step
                      DragCase{"after gravity", 1.0f, true, 0.0f, 1, {0, -9.81f * kStep * 0.98f, 0}}),
    [](const auto& info) { return caseName(info.param.name); });

struct FreezeCase {
  const char* name;
  Freeze freeze;
};
void PrintTo(const FreezeCase& c, std::ostream* os) { *os << c.name; }

class FreezeTest : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTest, FrozenAxesNeitherMoveNorTurn) {
  const Freeze freeze = GetParam().freeze;
  BodyDesc d = BodyDesc::of(BodyType::Dynamic, Vec3(1.0f, 2.0f, 3.0f));
  d.freeze = freeze;
  d.angularDrag = 0.0f;
  const BodyId body = world.createBody(d);
  // Three different half sizes give the box a different inertia about each axis, so the frozen
  // turns are not tested on a symmetric body only.
  world.addCollider(body, ColliderDesc::box(Vec3(0.5f, 0.25f, 1.0f)));
  // Every axis gets some speed and some spin, so an axis stands still only if it is frozen.
  // Upwards, 4 m/s outweighs gravity over these 0.2 s, so a free y cannot happen to be back at its
  // start.
  world.setVelocity(body, Vec3(3.0f, 4.0f, 5.0f));
  world.setAngularVelocity(body, Vec3(1.0f, 2.0f, 3.0f));
  steps(10);

  const Vec3 start(1.0f, 2.0f, 3.0f);
  const Vec3 p = world.position(body);
  const Vec3 w = world.angularVelocity(body);
  const Freeze positions[3] = {Freeze::PositionX, Freeze::PositionY, Freeze::PositionZ};
  const Freeze rotations[3] = {Freeze::RotationX, Freeze::RotationY, Freeze::RotationZ};
  for (int i = 0; i < 3; ++i) {
    // Compared exactly: a frozen axis may not drift even by a rounding error.
    if (hasAny(freeze, positions[i])) {
      EXPECT_EQ(p[i], start[i]) << GetParam().name << " position axis " << i;
    } else {
      EXPECT_NE(p[i], start[i]) << GetParam().name << " position axis " << i;
    }
    // Only frozen turns are checked; nothing is asked of the free ones.
    if (hasAny(freeze, rotations[i])) {
      EXPECT_EQ(w[i], 0.0f) << GetParam().name << " turn " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Axes, FreezeTest,
    ::testing::Values(FreezeCase{"none", Freeze::None}, FreezeCase{"x", Freeze::PositionX},
                      FreezeCase{"y against gravity", Freeze::PositionY},
                      FreezeCase{"x and z", Freeze::PositionX | Freeze::PositionZ},
                      FreezeCase{"upright", Freeze::RotationX | Freeze::RotationZ},
                      FreezeCase{"all", Freeze::All}),
    [](const auto& info) { return caseName(info.param.name); });

TEST_F(PhysicsTest, UprightBodyTurnsOnlyAboutTheVertical) {
  BodyDesc d = BodyDesc::of(BodyType::Dynamic, Vec3(0.0f));
  d.freeze = Freeze::RotationX | Freeze::RotationZ;
  d.useGravity = false;
  const BodyId body = world.createBody(d);
  world.addCollider(body, ColliderDesc::capsule(0.3f, 1.8f));
  // Spin is given about all three axes, and the parts about x and z must have no effect.
  world.setAngularVelocity(body, Vec3(2.0f, 3.0f, 4.0f));
  steps(20);
  // The body's own up axis in world space. It stays vertical only if there was no tilt, while the
  // check on the rotation shows that the body did turn.
  const Vec3 up = world.rotation(body) * Vec3(0.0f, 1.0f, 0.0f);
  EXPECT_NEAR(up.y, 1.0f, 1e-5f);
  EXPECT_NE(world.rotation(body), Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(PhysicsTest, CollisionDoesNotPushAlongAFrozenAxis) {
  BodyDesc d = BodyDesc::of(BodyType::Dynamic, Vec3(0.0f));
  d.freeze = Freeze::PositionX;
  d.useGravity = false;
  const BodyId held = world.createBody(d);
  world.addCollider(held, ColliderDesc::box(Vec3(0.5f)));
  // Set 0.3 higher than the held box, so that they do not meet centre to centre, and ten times
  // heavier than a mass of 1, for a firm push.
  BodyDesc m = BodyDesc::of(BodyType::Dynamic, Vec3(-2.0f, 0.3f, 0.0f));
  m.useGravity = false;
  m.mass = 10.0f;
  const BodyId mover = world.createBody(m);
  world.addCollider(mover, ColliderDesc::box(Vec3(0.5f)));
  world.setVelocity(mover, Vec3(5.0f, 0.0f, 0.0f));
  // 40 steps are 0.8 s. At 5 m/s an unhindered mover would get from -2 to 2, so ending below 0
  // means it was stopped.
  steps(40);
  EXPECT_EQ(world.position(held).x, 0.0f);
  EXPECT_LT(world.position(mover).x, 0.0f) << "the mover was stopped by the held body";
}

TEST_F(PhysicsTest, KinematicTargetReadsAtOnceAndPushesDynamicBodies) {
  const BodyId paddle = box(BodyType::Kinematic, Vec3(-2.0f, 0.0f, 0.0f));
  BodyDesc d = BodyDesc::of(BodyType::Dynamic, Vec3(0.0f));
  d.useGravity = false;
  const BodyId ball = world.createBody(d);
  world.addCollider(ball, ColliderDesc::sphere(0.5f));

  // The new position can be read before any step, but the velocity is worked out by the step: 0.1
  // in 0.02 s is 5 m/s.
  world.setKinematicTarget(paddle, Vec3(-1.9f, 0.0f, 0.0f), Quat(1, 0, 0, 0));
  EXPECT_EQ(world.position(paddle), Vec3(-1.9f, 0.0f, 0.0f));
  world.step(kStep);
  EXPECT_NEAR(world.velocity(paddle).x, 0.1f / kStep, 1e-3f);

  // A target lasts for one step, so it is set anew each time. The paddle moves on by 0.1 a step
  // and ends at x = 0, where the ball began, so it must have met the ball on the way.
  for (int i = 2; i <= 20; ++i) {
    world.setKinematicTarget(paddle, Vec3(-2.0f + 0.1f * static_cast<float>(i), 0.0f, 0.0f),
                             Quat(1, 0, 0, 0));
    world.step(kStep);
  }
  EXPECT_GT(world.velocity(ball).x, 1.0f) << "the moving paddle hit the ball";
  world.step(kStep);
  EXPECT_EQ(world.velocity(paddle), Vec3(0.0f)) << "a kinematic body without target stands";
}

TEST_F(PhysicsTest, TeleportedKinematicBodyPushesNothing) {
  const BodyId paddle = box(BodyType::Kinematic, Vec3(-2.0f, 0.0f, 0.0f));
  // A jump with setPosition() is not a movement. As a kinematic target the same 7 units in one
  // step would read as 350 m/s.
  world.setPosition(paddle, Vec3(5.0f, 0.0f, 0.0f));
  world.step(kStep);
  EXPECT_EQ(world.position(paddle), Vec3(5.0f, 0.0f, 0.0f));
  EXPECT_EQ(world.velocity(paddle), Vec3(0.0f));
}

TEST_F(PhysicsTest, KinematicBodyBecomesDynamicAndFalls) {
  const BodyId body = box(BodyType::Kinematic, Vec3(0.0f, 5.0f, 0.0f));
  world.setVelocity(body, Vec3(1.0f, 0.0f, 0.0f));
  world.addForce(body, Vec3(0.0f, 100.0f, 0.0f));
  steps(5);
  EXPECT_EQ(world.position(body), Vec3(0.0f, 5.0f, 0.0f)) << "kinematic bodies ignore both";

  // From here gravity acts. The upward force given earlier must not have been stored, as it would
  // work against the fall that is checked below.
  world.setBodyType(body, BodyType::Dynamic);
  steps(5);
  EXPECT_EQ(world.bodyType(body), BodyType::Dynamic);
  EXPECT_LT(world.position(body).y, 5.0f);
}

}  // namespace
}  // namespace hs::test
