/*
 * Keeps the simulation's bodies and colliders matched to the scene's Rigidbody and Collider
 * components. Adding only files a record and marks the book dirty; a flush later creates the
 * bodies first, then gives each collider to the nearest body at or above its object, or to a
 * static body of its own. Around a step, changed fields, shapes and poses are pushed in and
 * results pulled back, with the last known pose telling a hand move from the simulation's own.
 * Records sit in vectors with a key-to-index map beside each, and the two must change together.
 */
#include "platform/world/internal/BodyBook.h"

#include <algorithm>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/world/Rigidbody.h"
#include "platform/world/internal/Keys.h"

namespace hs::worldsys {

namespace {

Freeze freezeOf(int32_t constraints) {
  // The component's bits start one place up (bit 0 is unused there).
  return static_cast<Freeze>(static_cast<std::uint8_t>((constraints >> 1) & 0x3f));
}

template <class Id>
std::uint64_t pack(Id id) {
  // Generation in the upper half, index in the lower: generation 2, index 5 gives 0x200000005. The
  // cast comes before the shift because shifting a 32-bit value by 32 is undefined.
  return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

float largest(Vec3 v) { return std::max({v.x, v.y, v.z}); }

// Half extents of a collider's bounding box in its object's own (unscaled) space.
Vec3 localHalfExtents(const Collider& c) {
  switch (c.shape()) {
    case Collider::Shape::Box: return 0.5f * glm::abs(static_cast<const BoxCollider&>(c).size);
    case Collider::Shape::Sphere: return Vec3(static_cast<const SphereCollider&>(c).radius);
    case Collider::Shape::Capsule: {
      const auto& k = static_cast<const CapsuleCollider&>(c);
      Vec3 h(k.radius);
      const int axis = std::clamp(k.direction, 0, 2);
      // A capsule is never shorter than its two round ends: radius 0.5 gives at least 0.5 here,
      // even with a height of 0.4.
      h[axis] = std::max(k.radius, 0.5f * k.height);
      return h;
    }
  }
  return Vec3(0.0f);
}

}  // namespace

BodyBook::~BodyBook() = default;

// ---- membership ----

void BodyBook::addBody(const Rigidbody& body) {
  // The simulated body is not made here but at the next flush, when the object's colliders can be
  // known too. A body already in the book is left as it is.
  const std::uint64_t key = keyOf(body);
  if (bodyIndex_.count(key)) return;
  BodyRec rec;
  rec.key = key;
  bodyIndex_[key] = bodies_.size();
  bodies_.push_back(rec);
  dirty_ = true;
}

void BodyBook::removeBody(const Rigidbody& body) {
  auto it = bodyIndex_.find(keyOf(body));
  if (it == bodyIndex_.end()) return;
  BodyRec& rec = bodies_[it->second];
  if (!rec.id.isNone()) world_.destroyBody(rec.id);
  // The component may no longer be found by its key, hence the check.
  if (Rigidbody* rb = componentAs<Rigidbody>(rec.key)) rb->setBodyHandle(0);
  // Its colliders went with it; the next flush finds them a new home (static, or a body further
  // up) if they are still there.
  for (ColRec& c : colliders_) {
    if (c.ownerKey != rec.key || !c.placed) continue;
    // Only the record is reset. Calling detach() would ask the simulation to destroy a collider
    // that went with the body.
    c.placed = false;
    c.id = {};
    c.body = {};
    dirty_ = true;
  }
  // Left to the end because rec refers into the vector that this call reorders.
  eraseBody(it->second);
}

void BodyBook::addCollider(const Collider& collider) {
  const std::uint64_t key = keyOf(collider);
  if (colliderIndex_.count(key)) return;
  ColRec rec;
  rec.key = key;
  colliderIndex_[key] = colliders_.size();
  colliders_.push_back(rec);
  dirty_ = true;
}

void BodyBook::removeCollider(const Collider& collider) {
  auto it = colliderIndex_.find(keyOf(collider));
  if (it == colliderIndex_.end()) return;
  // No flush is needed afterwards: taking one collider away changes no other collider's owner.
  detach(colliders_[it->second]);
  eraseCollider(it->second);
}

void BodyBook::eraseBody(std::size_t index) {
  bodyIndex_.erase(bodies_[index].key);
  // The last record fills the gap, so only its index changes: removing B from A, B, C, D leaves A,
  // D, C. When the record is itself the last, the step is skipped, since it would put the key just
  // erased back into the map.
  if (index + 1 != bodies_.size()) {
    bodies_[index] = bodies_.back();
    bodyIndex_[bodies_[index].key] = index;
  }
  bodies_.pop_back();
}

void BodyBook::eraseCollider(std::size_t index) {
  colliderIndex_.erase(colliders_[index].key);
  if (index + 1 != colliders_.size()) {
    colliders_[index] = colliders_.back();
    colliderIndex_[colliders_[index].key] = index;
  }
  colliders_.pop_back();
}

// The pointer holds only until bodies_ next grows or loses a record.
BodyBook::BodyRec* BodyBook::findBody(std::uint64_t key) {
  auto it = bodyIndex_.find(key);
  return it == bodyIndex_.end() ? nullptr : &bodies_[it->second];
}

// ---- structure ----

BodyBook::Fields BodyBook::fieldsOf(const Rigidbody& b) {
  // The values are matched by position, so their order must follow the declaration of Fields.
  return {b.isKinematic, b.mass, b.drag, b.angularDrag, b.useGravity, b.constraints, b.continuous};
}

// A snapshot of what the collider's simulated shape was made from. pushTransforms() compares it
// with a fresh one and rebuilds the collider on a difference, so a new size, centre, scale or
// trigger flag takes effect at the next step.
BodyBook::ShapeKey BodyBook::shapeOf(const Collider& c) {
  ShapeKey k;
  k.shape = c.shape();
  k.trigger = c.isTrigger;
  k.center = c.center;
  k.scale = c.transform().lossyScale();
  switch (k.shape) {
    case Collider::Shape::Box: k.dims = static_cast<const BoxCollider&>(c).size; break;
    case Collider::Shape::Sphere: k.dims = Vec3(static_cast<const SphereCollider&>(c).radius, 0, 0); break;
    case Collider::Shape::Capsule: {
      const auto& cap = static_cast<const CapsuleCollider&>(c);
      k.dims = Vec3(cap.radius, cap.height, static_cast<float>(cap.direction));
      break;
    }
  }
  return k;
}

void BodyBook::createBody(BodyRec& rec, Rigidbody& body) {
  const Transform& t = body.transform();
  const Fields f = fieldsOf(body);
  BodyDesc d;
  d.type = f.kinematic ? BodyType::Kinematic : BodyType::Dynamic;
  d.mass = f.mass;
  d.drag = f.drag;
  d.angularDrag = f.angularDrag;
  d.useGravity = f.useGravity;
  d.position = t.position();
  d.rotation = t.rotation();
  d.freeze = freezeOf(f.constraints);
  d.continuous = f.continuous;
  d.userData = rec.key;
  rec.id = world_.createBody(d);
  body.setBodyHandle(pack(rec.id));
  // Remembering the fields and pose just used keeps the next push from sending them again or
  // taking the starting pose for a hand move.
  rec.applied = f;
  rec.lastPosition = d.position;
  rec.lastRotation = d.rotation;
}

void BodyBook::apply(BodyRec& rec, const Rigidbody& body) {
  const Fields f = fieldsOf(body);
  if (f == rec.applied) return;
  // A reference, not a copy: rec.applied may be overwritten only after the last comparison.
  const Fields& was = rec.applied;
  if (f.kinematic != was.kinematic)
    world_.setBodyType(rec.id, f.kinematic ? BodyType::Kinematic : BodyType::Dynamic);
  if (f.mass != was.mass) world_.setMass(rec.id, f.mass);
  if (f.drag != was.drag) world_.setDrag(rec.id, f.drag);
  if (f.angularDrag != was.angularDrag) world_.setAngularDrag(rec.id, f.angularDrag);
  if (f.useGravity != was.useGravity) world_.setUseGravity(rec.id, f.useGravity);
  if (f.constraints != was.constraints) world_.setFreeze(rec.id, freezeOf(f.constraints));
  if (f.continuous != was.continuous) world_.setContinuous(rec.id, f.continuous);
  rec.applied = f;
}

// Makes the simulated collider for a record that is not placed. An ownerKey of 0 means no
// Rigidbody at or above the object, and the collider then gets a static body of its own; otherwise
// the owner's body must already exist, which is why flush() creates bodies first.
void BodyBook::attach(ColRec& rec, Collider& c, std::uint64_t ownerKey) {
  rec.placed = true;
  rec.ownerKey = ownerKey;
  rec.ownsBody = false;
  rec.shape = shapeOf(c);
  // A mirrored object has negative scale; sizes need its magnitude.
  const Vec3 scale = glm::abs(rec.shape.scale);

  ColliderDesc d;
  switch (c.shape()) {
    case Collider::Shape::Box:
      d = ColliderDesc::box(0.5f * glm::abs(static_cast<const BoxCollider&>(c).size) * scale);
      break;
    case Collider::Shape::Sphere:
      d = ColliderDesc::sphere(static_cast<const SphereCollider&>(c).radius * largest(scale));
      break;
    case Collider::Shape::Capsule: {
      const auto& cap = static_cast<const CapsuleCollider&>(c);
      const int axis = std::clamp(cap.direction, 0, 2);
      Vec3 across = scale;
      // Keeps stretch along the capsule's length out of its radius. With scale (2, 3, 1), radius
      // 0.5 and height 2 along Y, the radius becomes 1 and the height 6.
      across[axis] = 0.0f;
      d = ColliderDesc::capsule(cap.radius * largest(across), cap.height * scale[axis],
                                axis == 0 ? Axis::X : axis == 1 ? Axis::Y : Axis::Z);
      break;
    }
  }
  // Set after the switch, because each case there replaces the whole description.
  d.tag = c.tag();
  d.isTrigger = c.isTrigger;
  d.userData = rec.key;

  const Transform& ct = c.transform();
  Vec3 bodyPosition = ct.position();
  Quat bodyRotation = ct.rotation();
  BodyRec* owner = ownerKey ? findBody(ownerKey) : nullptr;
  if (owner) {
    const Transform& bt = componentAs<Rigidbody>(ownerKey)->transform();
    bodyPosition = bt.position();
    bodyRotation = bt.rotation();
    rec.body = owner->id;
  } else {
    BodyDesc b = BodyDesc::of(BodyType::Static, bodyPosition);
    b.rotation = bodyRotation;
    b.userData = rec.key;
    rec.body = world_.createBody(b);
    rec.ownsBody = true;
    rec.lastPosition = bodyPosition;
    rec.lastRotation = bodyRotation;
  }
  // The pose in the body's space, worked out in the world so that scaled parents count.
  const Quat toBody = glm::inverse(bodyRotation);
  // With an unrotated body at (10, 0, 0), an unscaled child at (10, 2, 0) and a centre of (0, 0.5,
  // 0), this gives (0, 2.5, 0).
  d.center = toBody * (ct.transformPoint(c.center) - bodyPosition);
  d.rotation = glm::normalize(toBody * ct.rotation());
  rec.id = world_.addCollider(rec.body, d);
  c.setColliderHandle(pack(rec.id));
}

void BodyBook::detach(ColRec& rec) {
  if (!rec.placed) return;
  // A static body made for this collider goes as a whole and takes the collider with it; on a
  // shared body only the collider is removed, so the others stay.
  if (rec.ownsBody) {
    world_.destroyBody(rec.body);
  } else {
    world_.destroyCollider(rec.id);
  }
  rec.placed = false;
  rec.ownsBody = false;
  rec.id = {};
  rec.body = {};
  if (Collider* c = componentAs<Collider>(rec.key)) c->setColliderHandle(0);
}

// Brings the simulation's structure up to date with the records. It costs next to nothing when
// nothing was added or removed, so methods that need real bodies can call it freely.
void BodyBook::flush() {
  if (!dirty_) return;
  dirty_ = false;
  std::unordered_map<const GameObject*, std::uint64_t> bodyAt;
  for (BodyRec& b : bodies_) {
    Rigidbody* rb = componentAs<Rigidbody>(b.key);
    if (!rb) continue;
    if (b.id.isNone()) createBody(b, *rb);
    // Filled in for existing bodies as well as new ones, since a new collider may belong to
    // either.
    bodyAt[&rb->gameObject()] = b.key;
  }
  for (ColRec& c : colliders_) {
    Collider* col = componentAs<Collider>(c.key);
    if (!col) continue;
    std::uint64_t owner = 0;
    // Walks up from the collider's own object and stops at the first body, so the nearest one
    // wins.
    for (const GameObject* o = &col->gameObject(); o && !owner; o = o->parent()) {
      auto it = bodyAt.find(o);
      if (it != bodyAt.end()) owner = it->second;
    }
    // Colliders with an unchanged owner are left alone. When a parent gains a Rigidbody, its
    // child's owner goes from 0 to that body's key, and the child moves off its static body onto
    // the new one.
    if (c.placed && c.ownerKey == owner) continue;
    detach(c);
    attach(c, *col, owner);
  }
}

// ---- stepping ----

void BodyBook::pushTransforms() {
  flush();
  for (ColRec& c : colliders_) {
    Collider* col = componentAs<Collider>(c.key);
    if (!col || !c.placed) continue;
    if (!(shapeOf(*col) == c.shape)) {
      // Copied out first, because attach() writes to the same record.
      const std::uint64_t owner = c.ownerKey;
      detach(c);
      attach(c, *col, owner);
      continue;
    }
    // A collider on a Rigidbody is carried by that body, whose pose is handled in the loop below.
    if (!c.ownsBody) continue;
    // Scenery moved by hand is put where it now is.
    const Transform& t = col->transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    if (p != c.lastPosition) world_.setPosition(c.body, p);
    if (q != c.lastRotation) world_.setRotation(c.body, q);
    c.lastPosition = p;
    c.lastRotation = q;
  }

  for (BodyRec& b : bodies_) {
    const Rigidbody* rb = componentAs<Rigidbody>(b.key);
    if (!rb || b.id.isNone()) continue;
    apply(b, *rb);
    const Transform& t = rb->transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    const bool kinematic = b.applied.kinematic;
    // A requested target wins over a hand move made in the same interval; the half not asked for
    // is filled from the transform.
    if (b.hasTargetPosition || b.hasTargetRotation) {
      const Vec3 tp = b.hasTargetPosition ? b.targetPosition : p;
      const Quat tq = b.hasTargetRotation ? b.targetRotation : q;
      if (kinematic) {
        world_.setKinematicTarget(b.id, tp, tq);
        // Tells pullTransforms() to write this kinematic body's pose back. After a hand move the
        // transform already holds the new pose, so the branch below leaves the flag unset.
        b.followTarget = true;
      } else {
        world_.setPosition(b.id, tp);
        world_.setRotation(b.id, tq);
      }
      b.hasTargetPosition = b.hasTargetRotation = false;
    } else if (p != b.lastPosition || q != b.lastRotation) {
      if (kinematic) {
        world_.setKinematicTarget(b.id, p, q);
      } else {
        world_.setPosition(b.id, p);
        world_.setRotation(b.id, q);
      }
    }
    b.lastPosition = p;
    b.lastRotation = q;
    if (!kinematic) {
      // Indexed by body index, so index 7 grows the table to 8 entries. The velocity is taken here
      // because the coming step may change it through contacts, and impactVelocity() needs the
      // value from before.
      if (startVelocity_.size() <= b.id.index) startVelocity_.resize(b.id.index + 1, Vec3(0.0f));
      startVelocity_[b.id.index] = world_.velocity(b.id);
    }
  }
}

void BodyBook::pullTransforms() {
  for (BodyRec& b : bodies_) {
    // A kinematic body normally follows its transform, so it is read back only after a step
    // towards a target.
    if (b.id.isNone() || (b.applied.kinematic && !b.followTarget)) continue;
    const Rigidbody* rb = componentAs<Rigidbody>(b.key);
    if (!rb) continue;
    Transform& t = rb->transform();
    t.setPosition(world_.position(b.id));
    t.setRotation(world_.rotation(b.id));
    // Read back what the transform holds, so that rounding through parents is no "move".
    b.lastPosition = t.position();
    b.lastRotation = t.rotation();
    b.followTarget = false;
  }
}

// ---- for components ----

BodyId BodyBook::bodyOf(const Rigidbody& body) {
  flush();
  BodyRec* rec = findBody(keyOf(body));
  // An empty id means the component is not in the book, for example while it is disabled.
  if (!rec || rec->id.isNone()) return {};
  // Sends changed fields now, so a force added next acts on the current mass and constraints. The
  // pose is not sent.
  apply(*rec, body);
  return rec->id;
}

void BodyBook::moveTo(const Rigidbody& body, const Vec3* position, const Quat* rotation) {
  flush();
  BodyRec* rec = findBody(keyOf(body));
  if (!rec) return;
  // A null pointer leaves that half of the target as it was, and a second call before the next
  // push replaces the first.
  if (position) {
    rec->hasTargetPosition = true;
    rec->targetPosition = *position;
  }
  if (rotation) {
    rec->hasTargetRotation = true;
    rec->targetRotation = *rotation;
  }
}

Vec3 BodyBook::impactVelocity(BodyId body) const {
  switch (world_.bodyType(body)) {
    case BodyType::Dynamic:
      // A body without an entry, because it came after the last push, counts as at rest.
      return body.index < startVelocity_.size() ? startVelocity_[body.index] : Vec3(0.0f);
    case BodyType::Kinematic: return world_.velocity(body);
    case BodyType::Static: return Vec3(0.0f);
  }
  return Vec3(0.0f);
}

// Calls fn with each solid collider that stands on its own static body, and with its box in world
// space. The callback must not add or remove colliders, since the loop runs over the live vector.
void BodyBook::forEachStatic(const std::function<void(const Collider&, const Box3&)>& fn) {
  flush();
  for (const ColRec& c : colliders_) {
    if (!c.placed || !c.ownsBody || c.shape.trigger) continue;
    const Collider* col = componentAs<Collider>(c.key);
    if (!col) continue;
    const Transform& t = col->transform();
    const Vec3 h = localHalfExtents(*col);
    // Starts inside out, so that the first corner sets both ends.
    Box3 box{Vec3(std::numeric_limits<float>::max()), Vec3(std::numeric_limits<float>::lowest())};
    for (int corner = 0; corner < 8; ++corner) {
      // Each bit of the counter picks the side on one axis: corner 5, binary 101, is (+1, -1, +1).
      const Vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
      // transformPoint() brings in scale and rotation, which is why the half extents are unscaled;
      // for a turned box the result is the upright box around it.
      const Vec3 p = t.transformPoint(col->center + sign * h);
      box.min = glm::min(box.min, p);
      box.max = glm::max(box.max, p);
    }
    fn(*col, box);
  }
}

}  // namespace hs::worldsys
