// The same calls give the same world, bit for bit.

#include <cstdint>
#include <cstring>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/CharacterController.h"

namespace hs::test {
namespace {

// Folds the four bytes of the float into the hash, lowest byte first. Working on the bit pattern
// keeps the comparison exact: 0.0 and -0.0 give different hashes although == calls them equal.
std::uint64_t mix(std::uint64_t h, float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  for (int i = 0; i < 4; ++i) {
    h ^= (bits >> (8 * i)) & 0xffu;
    h *= 1099511628211ull;  // FNV-1a
  }
  return h;
}

struct Outcome {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  int events = 0;
};

// A pile of mixed shapes dropped on a floor among a few pillars, a compound body driven
// every step, a kinematic sweeper and a walking character; poses hashed after 500 steps.
Outcome simulate() {
  Log log;
  log.setEcho(false);
  PhysicsWorld world(log);
  const BodyId floor = world.createBody(BodyDesc::of(BodyType::Static, Vec3(0, -0.5f, 0)));
  world.addCollider(floor, ColliderDesc::box(Vec3(30, 0.5f, 30)));
  for (int i = 0; i < 4; ++i) {
    const BodyId pillar = world.createBody(
        BodyDesc::of(BodyType::Static, Vec3(-6.0f + 4.0f * static_cast<float>(i), 1, 3)));
    world.addCollider(pillar, ColliderDesc::box(Vec3(0.5f, 1, 0.5f)));
  }

  // The fixed seed gives both runs the same numbers. Dropping the low 8 bits leaves 24, which a
  // float holds exactly, so dividing by 2^24 gives values from 0 up to, but not including, 1.
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;
  };
  std::vector<BodyId> bodies;
  for (int i = 0; i < 30; ++i) {
    // Start heights rise by 0.8 from 1 to 24.2, while x and z stay between -3 and 3, so the bodies
    // come down on one another.
    BodyDesc d = BodyDesc::of(BodyType::Dynamic,
                              Vec3(next() * 6 - 3, 1 + 0.8f * static_cast<float>(i), next() * 6 - 3));
    // The y of 1 keeps the axis from having zero length.
    d.rotation = angleAxis(next() * 360.0f, Vec3(next(), 1.0f, next()));
    d.mass = 0.5f + next();
    const BodyId b = world.createBody(d);
    switch (i % 3) {
      case 0: world.addCollider(b, ColliderDesc::box(Vec3(0.3f + 0.2f * next()))); break;
      case 1: world.addCollider(b, ColliderDesc::sphere(0.3f + 0.2f * next())); break;
      default: world.addCollider(b, ColliderDesc::capsule(0.25f, 1.2f)); break;
    }
    bodies.push_back(b);
  }
  BodyDesc bullDesc = BodyDesc::of(BodyType::Dynamic, Vec3(-8, 0.7f, -8));
  // With rotation about x and z frozen the body can turn about y alone, so the heading taken from
  // it in the loop stays level.
  bullDesc.freeze = Freeze::RotationX | Freeze::RotationZ;
  bullDesc.mass = 50.0f;
  const BodyId bull = world.createBody(bullDesc);
  world.addCollider(bull, ColliderDesc::box(Vec3(0.6f, 0.6f, 1.2f)));
  ColliderDesc head = ColliderDesc::sphere(0.4f);
  head.center = Vec3(0, 0.2f, 1.4f);
  world.addCollider(bull, head);
  bodies.push_back(bull);
  const BodyId sweeper = world.createBody(BodyDesc::of(BodyType::Kinematic, Vec3(0, 0.5f, -6)));
  world.addCollider(sweeper, ColliderDesc::box(Vec3(4, 0.5f, 0.3f)));
  bodies.push_back(sweeper);
  CharacterController walker(world, [] {
    CharacterDesc c;
    c.position = Vec3(6, 1, -6);
    return c;
  }());
  bodies.push_back(walker.body());

  Outcome run;
  // The result depends on the order of the list, which is the order of creation. Velocity is
  // hashed with the pose, so two runs that agree in place but not in motion still differ.
  const auto hash = [&] {
    std::uint64_t h = 1469598103934665603ull;
    for (BodyId b : bodies) {
      const Vec3 p = world.position(b);
      const Quat q = world.rotation(b);
      const Vec3 v = world.velocity(b);
      for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z}) h = mix(h, f);
    }
    return h;
  };
  run.start = hash();
  for (int i = 0; i < 500; ++i) {
    const float t = static_cast<float>(i) * kStep;
    // The push follows the current rotation, so a difference in one step would feed into the
    // following ones and reach the final hash.
    const Vec3 heading = world.rotation(bull) * Vec3(0, 0, 1);
    world.setVelocity(bull, Vec3(heading.x * 8, 0, heading.z * 8));
    world.setAngularVelocity(bull, Vec3(0, 0.8f, 0));
    world.setKinematicTarget(sweeper, Vec3(std::sin(t) * 5, 0.5f, -6 + t), Quat(1, 0, 0, 0));
    walker.move(Vec3(std::cos(t) * 0.1f, -0.2f, std::sin(t) * 0.1f));
    world.step(kStep);
    run.events += static_cast<int>(world.contactBegins().size() + world.triggerEnters().size());
  }
  run.end = hash();
  return run;
}

// Each run builds its own log and world. The first two checks give the equality its meaning: a
// world where nothing moved or touched would repeat itself just as exactly.
TEST(PhysicsDeterminismTest, SameCallsGiveTheSamePosesBitForBit) {
  const Outcome first = simulate();
  const Outcome second = simulate();
  EXPECT_NE(first.start, first.end) << "the world moved";
  EXPECT_GT(first.events, 30) << "bodies met";
  EXPECT_EQ(first.end, second.end);
  EXPECT_EQ(first.events, second.events);
}

}  // namespace
}  // namespace hs::test
