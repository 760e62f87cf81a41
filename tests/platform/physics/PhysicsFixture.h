#pragma once
// A quiet world with the few shapes the physics tests build their situations from.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace hs::test {

constexpr float kStep = 0.02f;

// A test name made from a case's description: "head on" -> "head_on".
inline std::string caseName(const char* text) {
  std::string out;
  for (const char* c = text; *c != '\0'; ++c) {
    out += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  }
  return out;
}

class PhysicsTest : public ::testing::Test {
protected:
  PhysicsTest() { log.setEcho(false); }

  // A static slab whose top face is at y = 0.
  BodyId ground(bool asMesh = false) {
    BodyId id = world.createBody(BodyDesc::of(BodyType::Static, Vec3(0.0f, asMesh ? 0.0f : -0.5f, 0.0f)));
    if (asMesh) {
      groundCollider = world.addCollider(
          id, ColliderDesc::mesh({{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}},
                                 {0, 2, 1, 0, 3, 2}));
    } else {
      groundCollider = world.addCollider(id, ColliderDesc::box(Vec3(20.0f, 0.5f, 20.0f)));
    }
    return id;
  }

  BodyId box(BodyType type, Vec3 position, Vec3 halfExtents = Vec3(0.5f), bool trigger = false,
             std::string tag = {}) {
    BodyId id = world.createBody(BodyDesc::of(type, position));
    ColliderDesc d = ColliderDesc::box(halfExtents);
    d.isTrigger = trigger;
    d.tag = std::move(tag);
    lastCollider = world.addCollider(id, d);
    return id;
  }

  // Events of the last step heard by the given body.
  std::vector<CollisionEvent> beginsOf(BodyId body) const {
    std::vector<CollisionEvent> out;
    for (const CollisionEvent& e : world.contactBegins()) {
      if (e.thisBody == body) out.push_back(e);
    }
    return out;
  }

  void steps(int n) {
    for (int i = 0; i < n; ++i) world.step(kStep);
  }

  Log log;
  PhysicsWorld world{log};
  ColliderId groundCollider;
  ColliderId lastCollider;
};

}  // namespace hs::test
