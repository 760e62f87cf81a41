// Trigger entries: a non-static body on one side, both sides told, once per entry.

#include "PhysicsFixture.h"

namespace hs::test {
namespace {

// One entry is told to both sides, so a single meeting makes an expected count of 2.
struct TriggerCase {
  const char* name;
  BodyType triggerType;
  BodyType otherType;
  int expected;  // events over the whole run
};

void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }

class TriggerPairTest : public PhysicsTest, public ::testing::WithParamInterface<TriggerCase> {};

// The two boxes overlap from the start and, without gravity or velocity, stay that way for 30
// steps. An entry reported again while the overlap lasts would push the count past 2.
TEST_P(TriggerPairTest, EntryNeedsARigidBodyAndReachesBothSidesOnce) {
  const TriggerCase& c = GetParam();
  world.setGravity(Vec3(0.0f));
  const BodyId gate = box(c.triggerType, Vec3(0.0f), Vec3(1.0f), /*trigger=*/true);
  const ColliderId gateCollider = lastCollider;
  const BodyId runner = box(c.otherType, Vec3(0.5f, 0.0f, 0.0f));
  const ColliderId runnerCollider = lastCollider;

  std::vector<TriggerEvent> heard;
  for (int i = 0; i < 30; ++i) {
    world.step(kStep);
    // Gathered after each step, because the world's list holds the events of the last step.
    heard.insert(heard.end(), world.triggerEnters().begin(), world.triggerEnters().end());
    EXPECT_TRUE(world.contactBegins().empty()) << "a trigger is not a collision";
  }
  ASSERT_EQ(static_cast<int>(heard.size()), c.expected);
  if (c.expected == 0) return;
  // Which side is told first is left open, so the events are sorted out by collider before they
  // are compared.
  const bool gateFirst = heard[0].thisCollider == gateCollider;
  const TriggerEvent& atGate = heard[gateFirst ? 0 : 1];
  const TriggerEvent& atRunner = heard[gateFirst ? 1 : 0];
  EXPECT_EQ(atGate.thisCollider, gateCollider);
  EXPECT_EQ(atGate.otherCollider, runnerCollider);
  EXPECT_EQ(atGate.thisBody, gate);
  EXPECT_EQ(atGate.otherBody, runner);
  EXPECT_EQ(atRunner.thisCollider, runnerCollider);
  EXPECT_EQ(atRunner.otherCollider, gateCollider);
}

// Two static bodies make no entry. One kinematic or dynamic body is enough, whether it carries the
// trigger or the solid box.
INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerPairTest,
    ::testing::Values(
        TriggerCase{"static in static", BodyType::Static, BodyType::Static, 0},
        TriggerCase{"kinematic in static", BodyType::Static, BodyType::Kinematic, 2},
        TriggerCase{"dynamic in static", BodyType::Static, BodyType::Dynamic, 2},
        TriggerCase{"static in kinematic", BodyType::Kinematic, BodyType::Static, 2},
        TriggerCase{"kinematic in kinematic", BodyType::Kinematic, BodyType::Kinematic, 2},
        TriggerCase{"static in dynamic", BodyType::Dynamic, BodyType::Static, 2}),
    [](const auto& info) { return caseName(info.param.name); });

// Both boxes reach 0.5 along x, so they overlap while the runner is within 1 of the line. It has
// to leave that range fully before the way back can count as a new entry.
TEST_F(PhysicsTest, EachCrossingEntersAgain) {
  const BodyId line = box(BodyType::Static, Vec3(0.0f), Vec3(0.5f, 2.0f, 2.0f), true);
  const BodyId runner = box(BodyType::Kinematic, Vec3(-3.0f, 0.0f, 0.0f));
  int entries = 0;
  // Over the line and back: two crossings.
  for (int i = 1; i <= 60; ++i) {
    // x goes from -3 to 3 in steps of 0.2 and back again: 0 at i = 15, 3 at i = 30, 0 at i = 45
    // and -3 at i = 60.
    const float x = i <= 30 ? -3.0f + 0.2f * static_cast<float>(i)
                            : 3.0f - 0.2f * static_cast<float>(i - 30);
    world.setKinematicTarget(runner, Vec3(x, 0.0f, 0.0f), Quat(1, 0, 0, 0));
    world.step(kStep);
    for (const TriggerEvent& e : world.triggerEnters()) {
      // The runner's side of the same entry is skipped, which would otherwise double the count.
      if (e.thisBody == line) ++entries;
    }
  }
  EXPECT_EQ(entries, 2);
}

// The runner sits inside the trigger from the beginning. Enabling the collider counts as an entry
// though nothing moved, and it is told to both sides. Moving the runner out afterwards brings no
// enter event.
TEST_F(PhysicsTest, DisabledTriggerDoesNotFire) {
  box(BodyType::Static, Vec3(0.0f), Vec3(1.0f), true);
  const ColliderId gate = lastCollider;
  world.setColliderEnabled(gate, false);
  const BodyId runner = box(BodyType::Kinematic, Vec3(0.0f));
  steps(5);
  EXPECT_TRUE(world.triggerEnters().empty());
  world.setColliderEnabled(gate, true);
  world.step(kStep);
  EXPECT_EQ(world.triggerEnters().size(), 2u);
  world.setPosition(runner, Vec3(5.0f, 0.0f, 0.0f));
  world.step(kStep);
  EXPECT_TRUE(world.triggerEnters().empty());
}

TEST_F(PhysicsTest, TriggerChildOfACompoundBodyIsNamed) {
  // A dynamic body with a solid child and a trigger child: the trigger child is the one that
  // enters the static volume, and the solid child still lands on the floor.
  ground();
  const BodyId carrier = world.createBody(BodyDesc::of(BodyType::Dynamic, Vec3(0.0f, 1.0f, 0.0f)));
  world.addCollider(carrier, ColliderDesc::box(Vec3(0.5f)));
  ColliderDesc sensor = ColliderDesc::sphere(0.4f);
  // At z = 1.5 the sensor is clear of the solid box, which ends at 0.5, and lines up with the
  // static zone. With the carrier at rest at y = 0.5 the sensor's lowest point is at 0.1, above
  // the floor, so the zone is what it meets.
  sensor.center = Vec3(0.0f, 0.0f, 1.5f);
  sensor.isTrigger = true;
  const ColliderId sensorId = world.addCollider(carrier, sensor);
  box(BodyType::Static, Vec3(0.0f, 0.5f, 1.5f), Vec3(0.3f), true);
  const ColliderId zone = lastCollider;

  int entries = 0;
  for (int i = 0; i < 50; ++i) {
    world.step(kStep);
    for (const TriggerEvent& e : world.triggerEnters()) {
      if (e.thisCollider != zone) continue;
      ++entries;
      EXPECT_EQ(e.otherCollider, sensorId);
      EXPECT_EQ(e.otherBody, carrier);
    }
  }
  EXPECT_EQ(entries, 1);
  // The solid box has a half height of 0.5, so its centre comes to rest at about that height on
  // the floor.
  EXPECT_NEAR(world.position(carrier).y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace hs::test
