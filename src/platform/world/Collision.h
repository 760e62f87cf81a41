#pragma once
// What a collision or trigger callback receives. Seen from a body: its own collider is "this",
// the other one "other", and the normal points from the other collider towards this one.

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/math/Math.h"

namespace hs {

class Collider;
class GameObject;
class Rigidbody;

// The physics layer has a ContactPoint of its own (naming its colliders by id). The inline
// namespace keeps the two apart for the linker while game code still writes hs::ContactPoint.
// A file that needs both includes the physics headers first and says world::ContactPoint.
inline namespace world {
struct ContactPoint {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float separation = 0.0f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};
}  // namespace world

struct Collision {
  GameObject* gameObject = nullptr;  // the other object (the one that carries its collider)
  Collider* collider = nullptr;      // the other collider of the first contact
  Rigidbody* rigidbody = nullptr;    // the other body, if it has one
  Vec3 relativeVelocity{0.0f};
  std::vector<world::ContactPoint> contacts;
};

struct TriggerContact {
  Collider* other = nullptr;  // the collider that entered, or the trigger that was entered
  GameObject* otherObject = nullptr;
};

}  // namespace hs
