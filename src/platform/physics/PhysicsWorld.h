#pragma once
// The rigid-body world: bodies with colliders, one fixed step at a time, the contacts and
// trigger entries each step began, and ray and capsule queries.
//
// Sections: world · bodies · colliders · stepping and events · queries.
//
// Rules the game relies on:
//  - addForce changes velocity at the next step: Force by F·dt/m, Acceleration by F·dt,
//    Impulse by F/m, VelocityChange by F. Gravity joins them; then drag damps the velocity by
//    max(0, 1 − drag·dt). Frozen axes (world axes) neither move nor turn.
//  - Only dynamic bodies take velocities and forces; kinematic bodies move by targets and push
//    what they meet; static bodies stay where they are put. Nothing the game drives sleeps.
//  - Contacts need a dynamic body on one side; trigger entries need a non-static body (a
//    kinematic one is enough) on one side. Both sides hear each, once per beginning.
//  - Events come in a fixed order (by body, then collider, index), so equal inputs give equal
//    runs bit for bit.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/PhysicsDescs.h"
#include "platform/physics/PhysicsEvents.h"
#include "platform/physics/PhysicsIds.h"

namespace hs {

class Log;

class PhysicsWorld {
public:
  struct Impl;

  explicit PhysicsWorld(Log& log);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // ---- world ----
  void setGravity(Vec3 gravity);
  Vec3 gravity() const;

  // ---- bodies ----
  BodyId createBody(const BodyDesc& desc);
  void destroyBody(BodyId body);  // takes its colliders with it
  bool isValid(BodyId body) const;
  std::size_t bodyCount() const;

  BodyType bodyType(BodyId body) const;
  void setBodyType(BodyId body, BodyType type);

  Vec3 position(BodyId body) const;
  Quat rotation(BodyId body) const;
  void setPosition(BodyId body, Vec3 position);  // a teleport: no sweep, no push
  void setRotation(BodyId body, Quat rotation);
  // Kinematic bodies only: the pose reads as the target at once, and the next step moves the
  // body there with the velocity that takes, pushing dynamic bodies in the way.
  void setKinematicTarget(BodyId body, Vec3 position, Quat rotation);

  Vec3 velocity(BodyId body) const;
  void setVelocity(BodyId body, Vec3 velocity);
  Vec3 angularVelocity(BodyId body) const;  // radians per second
  void setAngularVelocity(BodyId body, Vec3 angularVelocity);
  void addForce(BodyId body, Vec3 force, ForceMode mode = ForceMode::Force);

  float mass(BodyId body) const;
  void setMass(BodyId body, float mass);
  float drag(BodyId body) const;
  void setDrag(BodyId body, float drag);
  float angularDrag(BodyId body) const;
  void setAngularDrag(BodyId body, float angularDrag);
  bool useGravity(BodyId body) const;
  void setUseGravity(BodyId body, bool useGravity);
  Freeze freeze(BodyId body) const;
  void setFreeze(BodyId body, Freeze freeze);
  bool continuous(BodyId body) const;
  void setContinuous(BodyId body, bool continuous);
  std::uint64_t bodyUserData(BodyId body) const;
  void setBodyUserData(BodyId body, std::uint64_t userData);

  // ---- colliders ----
  // None for a stale body, and (with a log line) for a collider that cannot be made.
  ColliderId addCollider(BodyId body, const ColliderDesc& desc);
  void destroyCollider(ColliderId collider);
  bool isValid(ColliderId collider) const;
  BodyId colliderBody(ColliderId collider) const;
  ShapeType colliderShape(ColliderId collider) const;
  bool colliderEnabled(ColliderId collider) const;
  void setColliderEnabled(ColliderId collider, bool enabled);
  bool isTrigger(ColliderId collider) const;
  void setTrigger(ColliderId collider, bool isTrigger);
  std::string colliderTag(ColliderId collider) const;  // empty when stale
  void setColliderTag(ColliderId collider, std::string tag);
  std::uint64_t colliderUserData(ColliderId collider) const;
  void setColliderUserData(ColliderId collider, std::uint64_t userData);

  // ---- stepping and events ----
  void step(float dt);
  // What the last step began; kept until the next step.
  const std::vector<CollisionEvent>& contactBegins() const;
  const std::vector<TriggerEvent>& triggerEnters() const;

  // ---- queries ----
  // The nearest hit along the ray within maxDistance; direction need not be unit length.
  // Colliders that contain the origin are not hit.
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
               bool includeTriggers = false, BodyId ignore = {}) const;
  // The first solid collider an upright capsule (centre, radius, height end to end) meets
  // when swept along direction; surfaces it is already leaving do not stop it.
  bool capsuleCast(Vec3 centre, float radius, float height, Vec3 direction, float maxDistance,
                   RaycastHit& hit, BodyId ignore = {}) const;
  // How far to move an upright capsule to end its deepest overlap with a solid collider;
  // zero when it overlaps nothing.
  Vec3 capsulePenetration(Vec3 centre, float radius, float height, BodyId ignore = {}) const;

private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace hs
