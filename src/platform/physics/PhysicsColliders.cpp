// PhysicsWorld: colliders and queries.

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/BodyShapes.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"
#include "platform/physics/internal/WorldQueries.h"

namespace hs {

namespace {

// The isfinite test refuses NaN as well as infinity. Only the pose is judged here. A rotation of
// length zero passes, because addCollider turns it into the identity later.
bool usablePose(const ColliderDesc& d) {
  const auto ok = [](float x) { return std::isfinite(x); };
  return ok(d.center.x) && ok(d.center.y) && ok(d.center.z) && ok(d.rotation.w) &&
         ok(d.rotation.x) && ok(d.rotation.y) && ok(d.rotation.z);
}

physics::QueryFilter filterOf(const physics::WorldState& s, BodyId ignore, bool includeTriggers) {
  // A default BodyId has generation 0 and so names no live body, which gives -1, an index no slot
  // has. A handle {3, generation 1} kept after slot 3 moved on to generation 2 also gives -1, not
  // 3.
  physics::QueryFilter f;
  // A stale handle must not hide whatever now lives in its slot.
  f.ignoreBody = s.body(ignore) ? static_cast<int>(ignore.index) : -1;
  f.includeTriggers = includeTriggers;
  return f;
}

}  // namespace

// ---- colliders ----

ColliderId PhysicsWorld::addCollider(BodyId bodyId, const ColliderDesc& desc) {
  physics::WorldState& s = impl_->state;
  physics::BodyRecord* b = s.body(bodyId);
  if (b == nullptr) return {};
  // The refusals come before a slot is taken, so they have nothing to undo.
  if (desc.shape == ShapeType::Mesh && b->type != BodyType::Static) {
    s.log.error("physics: mesh colliders belong on static bodies; collider not made");
    return {};
  }
  if (!usablePose(desc)) {
    s.log.error("physics: a collider's centre or rotation is not finite; collider not made");
    return {};
  }

  // From here a slot is held, so a failure below has to release it before returning.
  const std::uint32_t index = s.colliders.allocate();
  physics::ColliderRecord& c = s.colliders.at(index);
  c.body = bodyId.index;
  c.desc = desc;
  const float n = glm::length(c.desc.rotation);
  // Scales the rotation to unit length: (2, 0, 0, 0) has length 2 and becomes (1, 0, 0, 0). At or
  // below 1e-6 the direction means nothing and the division could blow up, so the identity is
  // used.
  c.desc.rotation = n > 1e-6f ? c.desc.rotation / n : Quat(1.0f, 0.0f, 0.0f, 0.0f);
  c.shape = physics::makeShape(c, s.log);
  // The body has not heard of the index yet, so releasing the slot is all the cleanup needed.
  if (!c.shape) {
    s.colliders.release(index);
    return {};
  }
  // rebuildBody is given only the body's index, so the collider must be in the body's list, with
  // its shape made, before the call.
  b->colliders.push_back(index);
  physics::rebuildBody(s, bodyId.index);
  return s.colliderId(index);
}

void PhysicsWorld::destroyCollider(ColliderId id) {
  physics::WorldState& s = impl_->state;
  physics::ColliderRecord* c = s.collider(id);
  if (c == nullptr) return;
  physics::BodyRecord& b = s.bodies.at(c->body);
  // A satellite is a collision object of its own in Bullet's world. Bullet holds a raw pointer to
  // it, so it must leave that world before reset() frees it.
  if (c->satellite) {
    s.core->world.removeCollisionObject(c->satellite.get());
    c->satellite.reset();
  }
  std::erase(b.colliders, id.index);
  // The body lets go of the shape before the shape goes.
  physics::rebuildBody(s, c->body);
  // The tracker knows colliders by slot index, without a generation. It must forget this one
  // before the slot is released, or a later collider in the slot could be taken for it.
  impl_->tracker.forgetCollider(id.index);
  s.colliders.release(id.index);
}

bool PhysicsWorld::isValid(ColliderId id) const { return impl_->state.collider(id) != nullptr; }

BodyId PhysicsWorld::colliderBody(ColliderId id) const {
  const physics::ColliderRecord* c = impl_->state.collider(id);
  // The record stores just the body's slot index; bodyId() adds the current generation to make a
  // full handle.
  return c ? impl_->state.bodyId(c->body) : BodyId{};
}

ShapeType PhysicsWorld::colliderShape(ColliderId id) const {
  const physics::ColliderRecord* c = impl_->state.collider(id);
  // A stale handle reads as Box, the same as a real box; isValid tells the two apart.
  return c ? c->desc.shape : ShapeType::Box;
}

bool PhysicsWorld::colliderEnabled(ColliderId id) const {
  const physics::ColliderRecord* c = impl_->state.collider(id);
  return c ? c->desc.enabled : false;
}

void PhysicsWorld::setColliderEnabled(ColliderId id, bool enabled) {
  physics::ColliderRecord* c = impl_->state.collider(id);
  // Setting the value it already has returns early and spares a rebuild of the whole body.
  if (c == nullptr || c->desc.enabled == enabled) return;
  c->desc.enabled = enabled;
  physics::rebuildBody(impl_->state, c->body);
}

bool PhysicsWorld::isTrigger(ColliderId id) const {
  const physics::ColliderRecord* c = impl_->state.collider(id);
  return c ? c->desc.isTrigger : false;
}

void PhysicsWorld::setTrigger(ColliderId id, bool isTrigger) {
  physics::ColliderRecord* c = impl_->state.collider(id);
  if (c == nullptr || c->desc.isTrigger == isTrigger) return;
  c->desc.isTrigger = isTrigger;
  physics::rebuildBody(impl_->state, c->body);
}

std::string PhysicsWorld::colliderTag(ColliderId id) const {
  const physics::ColliderRecord* c = impl_->state.collider(id);
  return c ? c->desc.tag : std::string();
}

void PhysicsWorld::setColliderTag(ColliderId id, std::string tag) {
  // The tag lives in the record alone, so unlike the enabled and trigger setters this needs no
  // rebuild.
  if (physics::ColliderRecord* c = impl_->state.collider(id)) c->desc.tag = std::move(tag);
}

std::uint64_t PhysicsWorld::colliderUserData(ColliderId id) const {
  const physics::ColliderRecord* c = impl_->state.collider(id);
  return c ? c->desc.userData : 0;
}

void PhysicsWorld::setColliderUserData(ColliderId id, std::uint64_t userData) {
  if (physics::ColliderRecord* c = impl_->state.collider(id)) c->desc.userData = userData;
}

// ---- queries ----

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                           bool includeTriggers, BodyId ignore) const {
  return physics::raycast(impl_->state, origin, direction, maxDistance,
                          filterOf(impl_->state, ignore, includeTriggers), hit);
}

bool PhysicsWorld::capsuleCast(Vec3 centre, float radius, float height, Vec3 direction,
                               float maxDistance, RaycastHit& hit, BodyId ignore) const {
  // The false leaves triggers out, so a swept capsule passes through them.
  return physics::capsuleCast(impl_->state, centre, radius, height, direction, maxDistance,
                              filterOf(impl_->state, ignore, false), hit);
}

Vec3 PhysicsWorld::capsulePenetration(Vec3 centre, float radius, float height,
                                      BodyId ignore) const {
  return physics::capsulePenetration(impl_->state, centre, radius, height,
                                     filterOf(impl_->state, ignore, false));
}

}  // namespace hs
