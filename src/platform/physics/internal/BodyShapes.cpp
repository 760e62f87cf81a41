/*
 * Turns collider records into Bullet shapes and keeps a body's Bullet side matching its record.
 * makeShape checks the content and builds one shape per collider; rebuildBody then sorts the
 * body's enabled colliders into solids, which become the rigid body's own shape, and satellites,
 * which are separate collision objects placed at the body's transform. It ends by setting the
 * group, mass properties and swept test, and by renewing the broadphase proxy. Satellites don't
 * follow the body by themselves, so syncSatellites has to run after it has moved. Bullet holds
 * plain pointers to shapes and objects the records own, which decides the order of most steps
 * here.
 */
#include "platform/physics/internal/BodyShapes.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/internal/BulletConvert.h"

namespace hs::physics {
namespace {

constexpr float kBoxMargin = 0.04f;  // Bullet's default, shrunk for thin boxes

std::unique_ptr<btCollisionShape> makeCapsule(float radius, float height, Axis axis) {
  // The height counts both round ends, while Bullet wants only the straight part between them:
  // radius 0.5 and height 2 leave 1. A height below the diameter, or a negative one, gives 0,
  // which makes the capsule a sphere.
  const float cylinder = std::max(0.0f, height - 2.0f * radius);
  switch (axis) {
    case Axis::X: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case Axis::Y: return std::make_unique<btCapsuleShape>(radius, cylinder);
    case Axis::Z: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
  }
  return std::make_unique<btCapsuleShape>(radius, cylinder);
}

// Every index is checked before any triangle is built, so a refused mesh leaves the record as it
// was.
std::unique_ptr<btCollisionShape> makeMesh(ColliderRecord& c, Log& log) {
  const auto& v = c.desc.vertices;
  const auto& idx = c.desc.indices;
  if (idx.empty() || idx.size() % 3 != 0) {
    log.error("physics: a mesh collider needs whole triangles (three indices each)");
    return nullptr;
  }
  for (std::uint32_t i : idx) {
    if (i >= v.size()) {
      log.error("physics: a mesh collider's index points past its vertices");
      return nullptr;
    }
  }
  auto mesh = std::make_unique<btTriangleMesh>();
  for (std::size_t t = 0; t < idx.size(); t += 3) {
    mesh->addTriangle(toBt(v[idx[t]]), toBt(v[idx[t + 1]]), toBt(v[idx[t + 2]]));
  }
  auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
  // The BVH shape reads its triangles through a pointer to this mesh, so the record must keep the
  // mesh for as long as the shape lives. Moving the unique_ptr leaves the mesh at the same
  // address.
  c.mesh = std::move(mesh);
  // The triangles now live in the Bullet mesh. With the index list empty, a second makeShape on
  // this record would stop at the check for whole triangles.
  c.desc.vertices.clear();
  c.desc.indices.clear();
  return shape;
}

bool finitePositive(float x) { return std::isfinite(x) && x > 0.0f; }

// The smallest thickness of a solid, which decides when a mover needs a swept test.
float thickness(const ColliderRecord& c) {
  switch (c.desc.shape) {
    case ShapeType::Box: {
      const Vec3 h = c.desc.halfExtents;
      return 2.0f * std::min({h.x, h.y, h.z});
    }
    case ShapeType::Sphere:
    case ShapeType::Capsule: return 2.0f * c.desc.radius;
    // A triangle surface has no inside; zero makes rebuildBody leave the swept test off.
    case ShapeType::Mesh: return 0.0f;
  }
  return 0.0f;
}

void placeSatellite(const btRigidBody& rigid, ColliderRecord& c) {
  c.satellite->setWorldTransform(rigid.getWorldTransform() * c.local());
}

void addSatellite(WorldState& s, std::uint32_t bodyIndex, std::uint32_t colliderIndex) {
  BodyRecord& b = s.bodies.at(bodyIndex);
  ColliderRecord& c = s.colliders.at(colliderIndex);
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(c.shape.get());
  // The contact code finds its way back from a Bullet object to the records through these two
  // indices, so both must be slots in the world's arrays.
  object->setUserIndex(static_cast<int>(bodyIndex));
  object->setUserIndex2(static_cast<int>(colliderIndex));
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  // This flag stops Bullet from pushing bodies apart here, and it is also how ContactTracker tells
  // triggers from solids.
  if (c.desc.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  // Satellites of movers are refreshed with them; those of static bodies only when moved.
  object->forceActivationState(b.type == BodyType::Static ? ISLAND_SLEEPING
                                                          : DISABLE_DEACTIVATION);
  c.satellite = std::move(object);
  // Placed before it joins the world, because Bullet computes the broadphase box from the
  // transform on adding.
  placeSatellite(*b.rigid, c);
  const int group = c.desc.isTrigger ? triggerGroup(b.type) : solidGroup(b.type);
  s.core->world.addCollisionObject(c.satellite.get(), group, maskOf(group));
}

void dropSatellite(WorldState& s, ColliderRecord& c) {
  if (!c.satellite) return;
  // The world keeps a plain pointer, so the object has to leave it before it is destroyed.
  s.core->world.removeCollisionObject(c.satellite.get());
  c.satellite.reset();
}

}  // namespace

std::unique_ptr<btCollisionShape> makeShape(ColliderRecord& c, Log& log) {
  const ColliderDesc& d = c.desc;
  switch (d.shape) {
    case ShapeType::Box: {
      const Vec3 h = d.halfExtents;
      if (!finitePositive(h.x) || !finitePositive(h.y) || !finitePositive(h.z)) {
        log.error("physics: a box collider needs positive half extents");
        return nullptr;
      }
      auto box = std::make_unique<btBoxShape>(toBt(h));
      // The margin is at most half the smallest half extent, so a box with half extents (1, 0.02,
      // 1) gets 0.01 instead of 0.04. Bullet takes the margin out of the inner box, so the outer
      // size stays the same.
      box->setMargin(std::min(kBoxMargin, 0.5f * std::min({h.x, h.y, h.z})));
      return box;
    }
    case ShapeType::Sphere:
      if (!finitePositive(d.radius)) {
        log.error("physics: a sphere collider needs a positive radius");
        return nullptr;
      }
      return std::make_unique<btSphereShape>(d.radius);
    case ShapeType::Capsule:
      // The height needs only to be finite, since makeCapsule turns one that is too small into a
      // sphere.
      if (!finitePositive(d.radius) || !std::isfinite(d.height)) {
        log.error("physics: a capsule collider needs a positive radius");
        return nullptr;
      }
      return makeCapsule(d.radius, d.height, d.axis);
    case ShapeType::Mesh: return makeMesh(c, log);
  }
  return nullptr;
}

// Reads b.group and the shape already set on the rigid body, so rebuildBody calls it after both
// are up to date.
void applyDynamics(BodyRecord& b) {
  btRigidBody& r = *b.rigid;
  // A factor of 0 cancels all velocity change along that axis, and 1 lets it through.
  const btVector3 linear(hasAny(b.freeze, Freeze::PositionX) ? 0 : 1,
                         hasAny(b.freeze, Freeze::PositionY) ? 0 : 1,
                         hasAny(b.freeze, Freeze::PositionZ) ? 0 : 1);
  const btVector3 angular(hasAny(b.freeze, Freeze::RotationX) ? 0 : 1,
                          hasAny(b.freeze, Freeze::RotationY) ? 0 : 1,
                          hasAny(b.freeze, Freeze::RotationZ) ? 0 : 1);
  r.setLinearFactor(linear);
  r.setAngularFactor(angular);
  // Bullet's gyroscopic term is added after the angular factor, so it would turn a body about
  // an axis it is frozen on.
  r.setFlags(hasAny(b.freeze, Freeze::Rotation) ? 0 : BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);

  int flags = r.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                        btCollisionObject::CF_KINEMATIC_OBJECT);
  if (b.type == BodyType::Dynamic) {
    btVector3 inertia(0, 0, 0);
    // Group 0 means the body has no solid colliders and carries the shared empty shape, which
    // can't give a useful inertia.
    if (r.getCollisionShape() != nullptr && b.group != 0) {
      r.getCollisionShape()->calculateLocalInertia(b.mass, inertia);
    } else {
      // A solid ball has 0.4 * m * r * r, so radius 0.5 gives 0.1 * m: a mass of 10 gets an
      // inertia of 1 about each axis.
      const float solidBall = 0.1f * b.mass;  // a ball of radius 0.5 stands in for no shape
      inertia.setValue(solidBall, solidBall, solidBall);
    }
    r.setCollisionFlags(flags);
    r.setMassProps(b.mass, inertia);
  } else {
    if (b.type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // Must come before setMassProps, which adds the static flag for a mass of 0; writing the flags
    // afterwards would wipe it out again.
    r.setCollisionFlags(flags);
    r.setMassProps(0, btVector3(0, 0, 0));  // marks it static to Bullet as well
    r.setLinearVelocity(btVector3(0, 0, 0));
    r.setAngularVelocity(btVector3(0, 0, 0));
  }
  // Derives the world-space inverse inertia from the new local one and the current rotation.
  r.updateInertiaTensor();
  r.forceActivationState(b.type == BodyType::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
}

void rebuildBody(WorldState& s, std::uint32_t bodyIndex) {
  BodyRecord& b = s.bodies.at(bodyIndex);
  btRigidBody& rigid = *b.rigid;

  std::vector<std::uint32_t> solids;
  float thinnest = 0.0f;
  b.hasSatellites = false;
  for (std::uint32_t ci : b.colliders) {
    ColliderRecord& c = s.colliders.at(ci);
    // A satellite is made afresh so that its groups follow the body's current type.
    dropSatellite(s, c);
    // Tested after the drop, so a collider that has just been disabled also loses its satellite.
    if (!c.desc.enabled || !c.shape) continue;
    if (c.wantsSatellite()) {
      addSatellite(s, bodyIndex, ci);
      b.hasSatellites = true;
      continue;
    }
    const float t = thickness(c);
    // The first solid sets the value outright; otherwise the initial 0 would win every comparison.
    thinnest = solids.empty() ? t : std::min(thinnest, t);
    solids.push_back(ci);
  }

  // Kept alive to the end of the function, because the rigid body and its old contact pairs point
  // at it until the new shape is set and the proxy is renewed.
  std::unique_ptr<btCompoundShape> oldCompound = std::move(b.compound);
  b.children.clear();
  b.single = -1;
  if (solids.empty()) {
    rigid.setCollisionShape(&s.core->empty);
  } else if (solids.size() == 1 && s.colliders.at(solids[0]).atBodyOrigin()) {
    b.single = static_cast<std::int32_t>(solids[0]);
    rigid.setCollisionShape(s.colliders.at(solids[0]).shape.get());
  } else {
    // A short child list is faster walked than searched.
    b.compound = std::make_unique<btCompoundShape>(solids.size() > 8,
                                                   static_cast<int>(solids.size()));
    for (std::uint32_t ci : solids) {
      ColliderRecord& c = s.colliders.at(ci);
      b.compound->addChildShape(c.local(), c.shape.get());
      // Pushed in step with addChildShape, so position n in children is the collider behind
      // Bullet's child index n.
      b.children.push_back(ci);
    }
    rigid.setCollisionShape(b.compound.get());
  }

  b.group = solids.empty() ? 0 : solidGroup(b.type);
  applyDynamics(b);
  if (b.type == BodyType::Dynamic && b.continuous && thinnest > 0.0f) {
    // Bullet sweeps only when a step moves the body further than the threshold. A ball of radius
    // 0.1 is 0.2 thick, so it is swept beyond 0.1 per step, with a sphere of radius 0.08 that fits
    // inside it.
    rigid.setCcdMotionThreshold(0.5f * thinnest);
    rigid.setCcdSweptSphereRadius(0.4f * thinnest);
  } else {
    rigid.setCcdMotionThreshold(0);
    rigid.setCcdSweptSphereRadius(0);
  }

  // A body outside the world has no proxy. For one inside, the group and mask are written first
  // because the refresh copies them from the old proxy to the new one.
  if (btBroadphaseProxy* proxy = rigid.getBroadphaseHandle()) {
    proxy->m_collisionFilterGroup = b.group;
    proxy->m_collisionFilterMask = maskOf(b.group);
    // A new proxy drops the pairs (and manifolds) that still point at the old shape.
    s.core->world.refreshBroadphaseProxy(&rigid);
  }
  oldCompound.reset();
}

void syncSatellites(WorldState& s, BodyRecord& b) {
  if (!b.hasSatellites) return;
  for (std::uint32_t ci : b.colliders) {
    ColliderRecord& c = s.colliders.at(ci);
    if (!c.satellite) continue;
    placeSatellite(*b.rigid, c);
    // Moving the transform alone would leave the broadphase looking for pairs at the old place.
    s.core->world.updateSingleAabb(c.satellite.get());
  }
}

void removeSatellites(WorldState& s, BodyRecord& b) {
  for (std::uint32_t ci : b.colliders) dropSatellite(s, s.colliders.at(ci));
  b.hasSatellites = false;
}

}  // namespace hs::physics
