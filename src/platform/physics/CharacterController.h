#pragma once
// A character that walks by moves rather than by forces: an upright kinematic capsule that
// sweeps through the world, stops a skin short of what it meets and slides along it. Dynamic
// bodies in its way are pushed by its body during the next step; triggers notice it as they
// notice any kinematic body.
//
// It lives on a PhysicsWorld and must go before the world does.

#include <cstdint>
#include <string>

#include "platform/math/Math.h"
#include "platform/physics/PhysicsIds.h"

namespace hs {

class PhysicsWorld;

enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool hasAny(CollisionFlags set, CollisionFlags flags) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flags)) != 0;
}

struct CharacterDesc {
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float radius = 0.5f;
  float height = 2.0f;         // end to end
  Vec3 center{0.0f};           // of the capsule, in the character's space
  float slopeLimit = 45.0f;    // degrees: ground up to this steepness counts as below
  float skinWidth = 0.02f;     // the gap kept to what the capsule meets
  std::string tag;
  std::uint64_t userData = 0;  // of its body and its collider
};

class CharacterController {
public:
  CharacterController(PhysicsWorld& world, const CharacterDesc& desc);
  ~CharacterController();
  CharacterController(const CharacterController&) = delete;
  CharacterController& operator=(const CharacterController&) = delete;

  // Moves by delta as far as the world allows, sliding along what it meets; returns (and
  // keeps) the sides it touched on the way.
  CollisionFlags move(Vec3 delta);
  CollisionFlags collisionFlags() const { return flags_; }
  bool isGrounded() const { return hasAny(flags_, CollisionFlags::Below); }

  Vec3 position() const;
  void setPosition(Vec3 position);  // a teleport
  BodyId body() const { return body_; }
  ColliderId collider() const { return collider_; }

private:
  Vec3 centre(Vec3 position, Quat rotation) const { return position + rotation * desc_.center; }

  PhysicsWorld& world_;
  CharacterDesc desc_;
  BodyId body_;
  ColliderId collider_;
  float groundCos_ = 0.0f;
  CollisionFlags flags_ = CollisionFlags::None;
};

}  // namespace hs
