/*
 * Keeps rigid bodies in Bullet behind generation-checked handles and advances them one whole step
 * at a time. A call on a body first looks up its record; a stale handle ends it with no effect or
 * a default value. Settings live in the record: some are passed on at once through applyDynamics
 * or rebuildBody, while drag, gravity and queued forces wait for step(). That method turns them
 * into velocities, lets Bullet move the bodies, brings satellites along and has the tracker gather
 * the events. The list of movers, sorted by slot index, decides which bodies a step visits and in
 * what order.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/internal/BodyShapes.h"
#include "platform/physics/internal/BulletConvert.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace hs {

using physics::toBt;
using physics::toHs;

namespace {

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Returns a unit quaternion: (0, 0, 0, 2) has length 2 and becomes (0, 0, 0, 1). NaN or an
// overflow shows up in n, and a near-zero length would make the division useless, so both give the
// identity.
Quat usableRotation(Quat q) {
  const float n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  if (!std::isfinite(n) || n < 1e-6f) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
  return Quat(q.w / n, q.x / n, q.y / n, q.z / n);
}

bool usableMass(float mass) { return std::isfinite(mass) && mass > 0.0f; }
// Negative drag would speed a body up, so -0.5 becomes 0, as does NaN or infinity.
float usableDrag(float drag) { return std::isfinite(drag) ? std::max(0.0f, drag) : 0.0f; }

// The caller passes the three flags to test, so one helper serves both linear velocity (Position
// flags) and angular velocity (Rotation flags).
btVector3 withoutFrozen(btVector3 v, Freeze freeze, Freeze x, Freeze y, Freeze z) {
  if (hasAny(freeze, x)) v.setX(0);
  if (hasAny(freeze, y)) v.setY(0);
  if (hasAny(freeze, z)) v.setZ(0);
  return v;
}

}  // namespace

// ---- world ----

PhysicsWorld::Impl::~Impl() {
  // Bullet's world keeps raw pointers to what the records own: empty it before they go.
  for (std::uint32_t i = 0; i < state.bodies.capacity(); ++i) {
    if (!state.bodies.alive(i)) continue;
    physics::BodyRecord& b = state.bodies.at(i);
    physics::removeSatellites(state, b);
    state.core->world.removeRigidBody(b.rigid.get());
  }
}

// Keeps movers sorted and free of duplicates: with [2, 5, 9], adding 7 puts it before 9 and adding
// 5 changes nothing. The order does not depend on when bodies were made, which repeatable runs
// rely on.
void PhysicsWorld::Impl::addMover(std::uint32_t bodyIndex) {
  auto at = std::lower_bound(movers.begin(), movers.end(), bodyIndex);
  if (at == movers.end() || *at != bodyIndex) movers.insert(at, bodyIndex);
}

// An index that is not listed is ignored, so destroyBody can call this for static bodies too.
void PhysicsWorld::Impl::removeMover(std::uint32_t bodyIndex) {
  auto at = std::lower_bound(movers.begin(), movers.end(), bodyIndex);
  if (at != movers.end() && *at == bodyIndex) movers.erase(at);
}

PhysicsWorld::PhysicsWorld(Log& log) : impl_(std::make_unique<Impl>(log)) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(Vec3 gravity) {
  if (!finite(gravity)) {
    impl_->state.log.error("physics: gravity must be finite; kept the old value");
    return;
  }
  // Bullet is not told: step() reads this value and adds gravity to the velocities itself.
  impl_->state.gravity = gravity;
}

Vec3 PhysicsWorld::gravity() const { return impl_->state.gravity; }

// ---- bodies ----

BodyId PhysicsWorld::createBody(const BodyDesc& desc) {
  physics::WorldState& s = impl_->state;
  Vec3 position = desc.position;
  if (!finite(position)) {
    s.log.error("physics: a body was given a position that is not finite; placed at the origin");
    position = Vec3(0.0f);
  }
  float mass = desc.mass;
  if (desc.type == BodyType::Dynamic && !usableMass(mass)) {
    s.log.warning("physics: a dynamic body needs a positive mass; using 1");
    mass = 1.0f;
  }

  const std::uint32_t index = s.bodies.allocate();
  physics::BodyRecord& b = s.bodies.at(index);
  b.type = desc.type;
  // Static and kinematic bodies get 1 for an unusable mass without a warning. The stored mass is
  // thus positive for every type, also if the body is made dynamic later.
  b.mass = usableMass(mass) ? mass : 1.0f;
  b.drag = usableDrag(desc.drag);
  b.angularDrag = usableDrag(desc.angularDrag);
  b.useGravity = desc.useGravity;
  b.freeze = desc.freeze;
  b.continuous = desc.continuous;
  b.userData = desc.userData;

  // With no motion state, the pose is read from and written to the rigid body's world transform
  // directly. The shared empty shape stands in until colliders are added.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &s.core->empty);
  info.m_startWorldTransform = toBt(position, usableRotation(desc.rotation));
  // Bullet's damping stays at zero because step() applies drag itself; a value here would damp the
  // velocity twice.
  info.m_linearDamping = 0;
  info.m_angularDamping = 0;
  b.rigid = std::make_unique<btRigidBody>(info);
  // Bullet's object carries its slot index, which leads back from it to the record.
  b.rigid->setUserIndex(static_cast<int>(index));
  b.rigid->setUserIndex2(-1);
  physics::applyDynamics(b);
  // Group 0 and mask 0 match nothing, so a body without colliders touches nothing.
  s.core->world.addRigidBody(b.rigid.get(), 0, 0);
  if (b.type != BodyType::Static) impl_->addMover(index);
  return s.bodyId(index);
}

void PhysicsWorld::destroyBody(BodyId id) {
  physics::WorldState& s = impl_->state;
  physics::BodyRecord* b = s.body(id);
  if (b == nullptr) return;
  // Bullet lets go of the satellites and the rigid body first, and the tracker forgets the indices
  // next. Only then are the slots released, since a new body or collider may take them over.
  physics::removeSatellites(s, *b);
  s.core->world.removeRigidBody(b->rigid.get());
  for (std::uint32_t c : b->colliders) {
    impl_->tracker.forgetCollider(c);
    s.colliders.release(c);
  }
  impl_->tracker.forgetBody(id.index);
  impl_->removeMover(id.index);
  s.bodies.release(id.index);
}

bool PhysicsWorld::isValid(BodyId id) const { return impl_->state.body(id) != nullptr; }
std::size_t PhysicsWorld::bodyCount() const { return impl_->state.bodies.live(); }

BodyType PhysicsWorld::bodyType(BodyId id) const {
  const physics::BodyRecord* b = impl_->state.body(id);
  return b ? b->type : BodyType::Static;
}

void PhysicsWorld::setBodyType(BodyId id, BodyType type) {
  physics::WorldState& s = impl_->state;
  physics::BodyRecord* b = s.body(id);
  if (b == nullptr || b->type == type) return;
  // Bullet sorts bodies into static and moving when they enter its world.
  s.core->world.removeRigidBody(b->rigid.get());
  b->type = type;
  b->pendingVelocity = Vec3(0.0f);
  physics::rebuildBody(s, id.index);
  // The group is read after rebuildBody, so a change made there is what the body re-enters with.
  s.core->world.addRigidBody(b->rigid.get(), b->group, physics::maskOf(b->group));
  if (type == BodyType::Static) {
    impl_->removeMover(id.index);
  } else {
    impl_->addMover(id.index);
  }
}

Vec3 PhysicsWorld::position(BodyId id) const {
  const physics::BodyRecord* b = impl_->state.body(id);
  return b ? toHs(b->rigid->getWorldTransform().getOrigin()) : Vec3(0.0f);
}

Quat PhysicsWorld::rotation(BodyId id) const {
  const physics::BodyRecord* b = impl_->state.body(id);
  return b ? toHs(b->rigid->getWorldTransform().getRotation()) : Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

namespace {

// Moves a body without sweeping; `teleport` also tells a kinematic body that it did not
// travel, so it pushes nothing on the way.
void place(physics::WorldState& s, physics::BodyRecord& b, const btTransform& t, bool teleport) {
  // A caller that passes teleport as false leaves the old interpolation pose in place. Bullet
  // derives a kinematic body's velocity from the gap between that pose and the new one: 0.5 units
  // with a step of 0.02 gives 25 units per second.
  b.rigid->setWorldTransform(t);
  if (teleport) b.rigid->setInterpolationWorldTransform(t);
  // The world-space inertia depends on the rotation, so it has to follow the new pose.
  b.rigid->updateInertiaTensor();
  // The broadphase handle is null while the body is outside Bullet's world, and then there is no
  // box to update.
  if (b.rigid->getBroadphaseHandle() != nullptr) s.core->world.updateSingleAabb(b.rigid.get());
  physics::syncSatellites(s, b);
}

}  // namespace

void PhysicsWorld::setPosition(BodyId id, Vec3 position) {
  physics::BodyRecord* b = impl_->state.body(id);
  // Only the origin changes; rotation and velocity are kept, so a falling body goes on falling
  // from its new place.
  if (b == nullptr || !finite(position)) return;
  btTransform t = b->rigid->getWorldTransform();
  t.setOrigin(toBt(position));
  place(impl_->state, *b, t, true);
}

void PhysicsWorld::setRotation(BodyId id, Quat rotation) {
  physics::BodyRecord* b = impl_->state.body(id);
  if (b == nullptr) return;
  btTransform t = b->rigid->getWorldTransform();
  t.setRotation(toBt(usableRotation(rotation)));
  place(impl_->state, *b, t, true);
}

void PhysicsWorld::setKinematicTarget(BodyId id, Vec3 position, Quat rotation) {
  physics::BodyRecord* b = impl_->state.body(id);
  if (b == nullptr || b->type != BodyType::Kinematic || !finite(position)) return;
  place(impl_->state, *b, toBt(position, usableRotation(rotation)), false);
}

Vec3 PhysicsWorld::velocity(BodyId id) const {
  const physics::BodyRecord* b = impl_->state.body(id);
  return b ? toHs(b->rigid->getLinearVelocity()) : Vec3(0.0f);
}

void PhysicsWorld::setVelocity(BodyId id, Vec3 velocity) {
  physics::BodyRecord* b = impl_->state.body(id);
  // Frozen axes are not checked here. A value set on one can be read back until the next step
  // zeroes it.
  if (b == nullptr || b->type != BodyType::Dynamic || !finite(velocity)) return;
  b->rigid->setLinearVelocity(toBt(velocity));
}

Vec3 PhysicsWorld::angularVelocity(BodyId id) const {
  const physics::BodyRecord* b = impl_->state.body(id);
  return b ? toHs(b->rigid->getAngularVelocity()) : Vec3(0.0f);
}

void PhysicsWorld::setAngularVelocity(BodyId id, Vec3 angularVelocity) {
  physics::BodyRecord* b = impl_->state.body(id);
  if (b == nullptr || b->type != BodyType::Dynamic || !finite(angularVelocity)) return;
  b->rigid->setAngularVelocity(toBt(angularVelocity));
}

void PhysicsWorld::addForce(BodyId id, Vec3 force, ForceMode mode) {
  physics::BodyRecord* b = impl_->state.body(id);
  if (b == nullptr || b->type != BodyType::Dynamic) return;
  if (!finite(force)) {
    impl_->state.log.error("physics: ignored a force that is not finite");
    return;
  }
  // Force and Acceleration act over the step, so their dt is applied when it is known.
  switch (mode) {
    // Calls add up until the next step. A Force of 10 on mass 2 queues 5, which a step of 0.02
    // turns into a velocity change of 0.1; an Impulse of 10 adds the full 5. Mass is divided out
    // now, so a later setMass does not alter what is already queued.
    case ForceMode::Force: b->pendingForce += force / b->mass; break;
    case ForceMode::Acceleration: b->pendingForce += force; break;
    case ForceMode::Impulse: b->pendingVelocity += force / b->mass; break;
    case ForceMode::VelocityChange: b->pendingVelocity += force; break;
  }
}

float PhysicsWorld::mass(BodyId id) const {
  const physics::BodyRecord* b = impl_->state.body(id);
  return b ? b->mass : 0.0f;
}

void PhysicsWorld::setMass(BodyId id, float mass) {
  physics::BodyRecord* b = impl_->state.body(id);
  if (b == nullptr) return;
  if (!usableMass(mass)) {
    impl_->state.log.warning("physics: a body's mass must be positive; kept the old value");
    return;
  }
  b->mass = mass;
  physics::applyDynamics(*b);
}

float PhysicsWorld::drag(BodyId id) const {
  const physics::BodyRecord* b = impl_->state.body(id);
  return b ? b->drag : 0.0f;
}

void PhysicsWorld::setDrag(BodyId id, float drag) {
  // No applyDynamics is needed, as step() reads drag from the record each time.
  if (physics::BodyRecord* b = impl_->state.body(id)) b->drag = usableDrag(drag);
}

float PhysicsWorld::angularDrag(BodyId id) const {
  const physics::BodyRecord* b = impl_->state.body(id);
  return b ? b->angularDrag : 0.0f;
}

void PhysicsWorld::setAngularDrag(BodyId id, float angularDrag) {
  if (physics::BodyRecord* b = impl_->state.body(id)) b->angularDrag = usableDrag(angularDrag);
}

bool PhysicsWorld::useGravity(BodyId id) const {
  const physics::BodyRecord* b = impl_->state.body(id);
  return b ? b->useGravity : false;
}

void PhysicsWorld::setUseGravity(BodyId id, bool useGravity) {
  if (physics::BodyRecord* b = impl_->state.body(id)) b->useGravity = useGravity;
}

Freeze PhysicsWorld::freeze(BodyId id) const {
  const physics::BodyRecord* b = impl_->state.body(id);
  return b ? b->freeze : Freeze::None;
}

void PhysicsWorld::setFreeze(BodyId id, Freeze freeze) {
  physics::BodyRecord* b = impl_->state.body(id);
  if (b == nullptr) return;
  b->freeze = freeze;
  physics::applyDynamics(*b);
}

bool PhysicsWorld::continuous(BodyId id) const {
  const physics::BodyRecord* b = impl_->state.body(id);
  return b ? b->continuous : false;
}

void PhysicsWorld::setContinuous(BodyId id, bool continuous) {
  physics::BodyRecord* b = impl_->state.body(id);
  if (b == nullptr || b->continuous == continuous) return;
  b->continuous = continuous;
  physics::rebuildBody(impl_->state, id.index);
}

std::uint64_t PhysicsWorld::bodyUserData(BodyId id) const {
  const physics::BodyRecord* b = impl_->state.body(id);
  return b ? b->userData : 0;
}

void PhysicsWorld::setBodyUserData(BodyId id, std::uint64_t userData) {
  if (physics::BodyRecord* b = impl_->state.body(id)) b->userData = userData;
}

// ---- stepping and events ----

void PhysicsWorld::step(float dt) {
  physics::WorldState& s = impl_->state;
  // A NaN here would spread through every velocity it is multiplied into, and from there into the
  // poses.
  if (!std::isfinite(dt) || dt < 0.0f) {
    s.log.error("physics: a step needs a finite, non-negative time; skipped");
    return;
  }
  // Returns before anything is cleared, so queued forces wait for a real step and the last events
  // stay readable.
  if (dt == 0.0f) return;

  const btVector3 gravity = toBt(s.gravity);
  for (std::uint32_t i : impl_->movers) {
    physics::BodyRecord& b = s.bodies.at(i);
    // Kinematic bodies are among the movers for the satellite pass below, but take no forces,
    // gravity or drag.
    if (b.type != BodyType::Dynamic) continue;
    btRigidBody& r = *b.rigid;
    btVector3 v = r.getLinearVelocity() + toBt(b.pendingVelocity) + toBt(b.pendingForce) * dt;
    if (b.useGravity) v += gravity * dt;
    // Drag acts after forces and gravity have joined. With drag 5 and dt 0.02 the factor is 0.9;
    // with drag 60 it would be -0.2 and reverse the motion, so it stops at 0.
    v *= std::max(0.0f, 1.0f - b.drag * dt);
    // Freezing comes last, so that no force or gravity added above survives on a frozen axis.
    r.setLinearVelocity(withoutFrozen(v, b.freeze, Freeze::PositionX, Freeze::PositionY,
                                      Freeze::PositionZ));
    const btVector3 w = r.getAngularVelocity() * std::max(0.0f, 1.0f - b.angularDrag * dt);
    r.setAngularVelocity(withoutFrozen(w, b.freeze, Freeze::RotationX, Freeze::RotationY,
                                       Freeze::RotationZ));
    // Each queued push counts for one step; left in place it would act again on the next.
    b.pendingVelocity = Vec3(0.0f);
    b.pendingForce = Vec3(0.0f);
  }

  // One step of exactly dt: no substeps, no interpolation.
  s.core->world.stepSimulation(dt, 0, dt);

  // Satellites are separate objects that Bullet does not carry along with their body, so they are
  // moved to the new poses here.
  for (std::uint32_t i : impl_->movers) physics::syncSatellites(s, s.bodies.at(i));
  // Bullet refreshes its bounding boxes before it integrates motion, so after a step they lag
  // behind the bodies.
  s.aabbsStale = true;
  impl_->tracker.gather(s);
}

const std::vector<CollisionEvent>& PhysicsWorld::contactBegins() const {
  // This is a reference to the tracker's own list, so copy whatever must outlast the next step.
  return impl_->tracker.begins();
}

const std::vector<TriggerEvent>& PhysicsWorld::triggerEnters() const {
  return impl_->tracker.enters();
}

}  // namespace hs
