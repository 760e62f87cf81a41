/*
 * Passes a body component's calls on to the simulation. Enabling and disabling add and remove its
 * record in the world's body book, which makes the simulated body later. Velocity and force calls
 * go through live(), which finds the world and the body's id; without either, reads give zero and
 * writes do nothing. Moves are left with the book as targets for the next step.
 */
#include "platform/world/Rigidbody.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/world/WorldSystem.h"
#include "platform/world/internal/BodyBook.h"

namespace hs {

namespace {

// The world and this body's id in it, fields applied; both empty without a world.
struct Live {
  WorldSystem* world = nullptr;
  BodyId id;
  explicit operator bool() const { return world && !id.isNone(); }
};

Live live(const Rigidbody& body) {
  Live l;
  l.world = WorldSystem::of(body.engine());
  // bodyOf() flushes pending bodies and sends changed fields before it returns, so the id refers
  // to a body that matches the component.
  if (l.world) l.id = l.world->bodies().bodyOf(body);
  return l;
}

}  // namespace

void Rigidbody::describe(Schema<Rigidbody>& s) {
  s.field("mass", &Rigidbody::mass);
  s.field("drag", &Rigidbody::drag);
  s.field("angularDrag", &Rigidbody::angularDrag);
  s.field("useGravity", &Rigidbody::useGravity);
  s.field("isKinematic", &Rigidbody::isKinematic);
  s.field("constraints", &Rigidbody::constraints);
  s.field("continuous", &Rigidbody::continuous);
}

Vec3 Rigidbody::velocity() const {
  const Live l = live(*this);
  return l ? l.world->physics().velocity(l.id) : Vec3(0.0f);
}

void Rigidbody::setVelocity(const Vec3& v) {
  if (const Live l = live(*this)) l.world->physics().setVelocity(l.id, v);
}

Vec3 Rigidbody::angularVelocity() const {
  const Live l = live(*this);
  return l ? l.world->physics().angularVelocity(l.id) : Vec3(0.0f);
}

void Rigidbody::setAngularVelocity(const Vec3& v) {
  if (const Live l = live(*this)) l.world->physics().setAngularVelocity(l.id, v);
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
  if (const Live l = live(*this)) l.world->physics().addForce(l.id, force, mode);
}

void Rigidbody::movePosition(const Vec3& position) {
  // Only the target position is stored; the null rotation leaves a target set by moveRotation() in
  // place, so the two calls combine.
  if (WorldSystem* w = WorldSystem::of(engine())) w->bodies().moveTo(*this, &position, nullptr);
}

void Rigidbody::moveRotation(const Quat& rotation) {
  if (WorldSystem* w = WorldSystem::of(engine())) w->bodies().moveTo(*this, nullptr, &rotation);
}

void Rigidbody::setConstraints(int32_t bits) {
  constraints = bits;
  // Called for its effect: looking the body up sends the new bits to the simulation now and not at
  // the next step.
  live(*this);
}

void Rigidbody::setKinematic(bool kinematic) {
  isKinematic = kinematic;
  live(*this);
}

// The body is made at the world's next flush, once the object's colliders have woken too.
void Rigidbody::awake() {}

void Rigidbody::onEnable() {
  if (WorldSystem* w = WorldSystem::of(engine())) w->bodies().addBody(*this);
}

void Rigidbody::onDisable() {
  if (WorldSystem* w = WorldSystem::of(engine())) w->bodies().removeBody(*this);
}

// If the body was already removed, the book finds no record for it and returns.
void Rigidbody::onDestroy() { onDisable(); }

}  // namespace hs
