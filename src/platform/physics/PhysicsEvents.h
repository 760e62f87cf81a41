#pragma once
// What a step reports and what queries find. Every contact is told from one side: "this" is
// the side that hears it, and the normal points from the other collider towards this one.

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/PhysicsIds.h"

namespace hs {

struct ContactPoint {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float separation = 0.0f;  // negative while the two overlap
  ColliderId thisCollider;
  ColliderId otherCollider;
};

// A pair of bodies that began touching. Its points come deepest first.
struct CollisionEvent {
  BodyId thisBody;
  BodyId otherBody;
  std::uint64_t thisUserData = 0;
  std::uint64_t otherUserData = 0;
  std::vector<ContactPoint> contacts;
};

// A collider that began overlapping a trigger (or a trigger that a collider began to overlap).
struct TriggerEvent {
  ColliderId thisCollider;
  ColliderId otherCollider;
  BodyId thisBody;
  BodyId otherBody;
  std::uint64_t thisUserData = 0;   // of the colliders
  std::uint64_t otherUserData = 0;
};

struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
  ColliderId collider;
  BodyId body;
};

}  // namespace hs
