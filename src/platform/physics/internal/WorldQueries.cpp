/*
 * Answers rays, upright capsule sweeps and capsule overlaps from Bullet's broadphase. A query
 * rejects unusable input, refreshes stale boxes through the shared WorldState, then searches with
 * `accepts` deciding which objects count. The two casts keep the nearest hit and pass it to
 * `fillHit`, which turns the Bullet object and child index into collider and body ids; the overlap
 * query gives back a push instead.
 */
#include "platform/physics/internal/WorldQueries.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/internal/BulletConvert.h"
#include "platform/physics/internal/RayCast.h"

namespace hs::physics {
namespace {

// Rays longer than this are cut: Bullet's broadphase walk needs finite ends.
constexpr float kLongestQuery = 1.0e5f;

// Satellites carry their body's user index, so ignoring a body ignores its triggers and meshes
// too. The default `ignoreBody` of -1 matches nothing, since negative indices are already refused.
bool accepts(const btBroadphaseProxy* proxy, const QueryFilter& f) {
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (proxy->m_collisionFilterGroup == 0 || o->getUserIndex() < 0) return false;
  if (o->getUserIndex() == f.ignoreBody) return false;
  const bool trigger = (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
  return f.includeTriggers || !trigger;
}

// Writes `unit` and `length` only on success. The comparison is negated so that a NaN distance
// fails as well; an infinite one is cut to kLongestQuery. Direction (0, 0, -4) with distance 10
// gives unit (0, 0, -1) and length 10: the distance is in world units, not multiples of the
// direction.
bool usableDirection(Vec3 direction, float maxDistance, Vec3& unit, float& length) {
  const float n = glm::length(direction);
  if (!std::isfinite(n) || n <= 1e-5f || !(maxDistance > 0.0f)) return false;
  unit = direction / n;
  length = std::min(maxDistance, kLongestQuery);
  return true;
}

void fillHit(const WorldState& s, const btCollisionObject* object, int childIndex, Vec3 point,
             Vec3 normal, float distance, RaycastHit& hit) {
  hit.point = point;
  // A zero normal is kept as it is, since normalizing it would divide by zero.
  hit.normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : normal;
  hit.distance = distance;
  const std::int32_t c = s.colliderOf(object, childIndex);
  hit.collider = c >= 0 ? s.colliderId(static_cast<std::uint32_t>(c)) : ColliderId{};
  hit.body = s.bodyId(static_cast<std::uint32_t>(object->getUserIndex()));
}

struct NearestSweep : btCollisionWorld::ConvexResultCallback {
  NearestSweep(const QueryFilter& f, const btVector3& dir) : filter(f), direction(dir) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return accepts(proxy, filter); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // A normal is a direction, so only the object's rotation is applied, not its position.
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                  r.m_hitNormalLocal;
    // A surface the capsule is moving away from (or along) must not hold it back.
    if (n.dot(direction) >= -1e-4f) return m_closestHitFraction;
    // Lowering the fraction makes Bullet pass over anything farther, so the last accepted hit is
    // the nearest. The early return above leaves it unchanged, so a rejected surface hides nothing
    // behind it.
    m_closestHitFraction = r.m_hitFraction;
    object = r.m_hitCollisionObject;
    // For a compound this is the child index. For a mesh it is a triangle, which `colliderOf`
    // ignores because a satellite names its own collider.
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    normal = n;
    // Despite its name, Bullet gives this point in world space.
    point = r.m_hitPointLocal;
    return r.m_hitFraction;
  }
  QueryFilter filter;
  btVector3 direction;
  const btCollisionObject* object = nullptr;
  int child = -1;
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};
};

struct DeepestOverlap : btCollisionWorld::ContactResultCallback {
  DeepestOverlap(const QueryFilter& f, const btCollisionObject* p) : filter(f), probe(p) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return accepts(proxy, filter); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float d = cp.getDistance();
    // Distances are negative while overlapping. Starting from 0 leaves out contacts that merely
    // touch; after -0.02, a contact at -0.05 replaces it and the push becomes 0.05 long. Pushes
    // are not summed.
    if (d < deepest) {
      deepest = d;
      // The normal points from B towards A; the probe wants to move away from the other side.
      const btVector3 n = a->getCollisionObject() == probe ? cp.m_normalWorldOnB
                                                           : -cp.m_normalWorldOnB;
      push = n * -d;
    }
    return 0;
  }
  QueryFilter filter;
  const btCollisionObject* probe;
  float deepest = 0.0f;
  btVector3 push{0, 0, 0};
};

// Bullet's height excludes the round caps: radius 0.3 and height 1.8 give a middle part of 1.2. A
// height below two radii gives a sphere.
btCapsuleShape uprightCapsule(float radius, float height) {
  return btCapsuleShape(radius, std::max(0.0f, height - 2.0f * radius));
}

}  // namespace

bool raycast(WorldState& s, Vec3 origin, Vec3 direction, float maxDistance,
             const QueryFilter& filter, RaycastHit& hit) {
  Vec3 unit;
  float length;
  if (!usableDirection(direction, maxDistance, unit, length)) return false;
  s.refreshAabbs();
  const btVector3 from = toBt(origin);
  const btVector3 to = toBt(origin + unit * length);
  // Bullet keeps recently moved proxies in one tree and settled ones in the other, so both must be
  // searched.
  const btDbvt* trees[2] = {&s.core->broadphase.m_sets[0], &s.core->broadphase.m_sets[1]};
  RayCast::Hit found;
  // Captures nothing, so that it converts to the plain function pointer `run` takes; the filter
  // travels as the context.
  const auto accept = [](const btBroadphaseProxy* proxy, const void* f) {
    return accepts(proxy, *static_cast<const QueryFilter*>(f));
  };
  if (!RayCast(from, to).run(trees, 2, accept, &filter, found)) return false;
  // The fraction is of the cut length, not of `maxDistance`: 0.25 of a length of 40 is 10.
  const float distance = found.fraction * length;
  fillHit(s, found.object, found.child, origin + unit * distance, toHs(found.normal), distance,
          hit);
  return true;
}

bool capsuleCast(WorldState& s, Vec3 centre, float radius, float height, Vec3 direction,
                 float maxDistance, const QueryFilter& filter, RaycastHit& hit) {
  Vec3 unit;
  float length;
  if (!usableDirection(direction, maxDistance, unit, length) || !(radius > 0.0f)) return false;
  s.refreshAabbs();
  btCapsuleShape shape = uprightCapsule(radius, height);
  const btTransform from = toBt(centre, Quat(1, 0, 0, 0));
  const btTransform to = toBt(centre + unit * length, Quat(1, 0, 0, 0));
  NearestSweep cb(filter, toBt(unit));
  s.core->world.convexSweepTest(&shape, from, to, cb);
  if (cb.object == nullptr) return false;
  fillHit(s, cb.object, cb.child, toHs(cb.point), toHs(cb.normal),
          cb.m_closestHitFraction * length, hit);
  return true;
}

Vec3 capsulePenetration(WorldState& s, Vec3 centre, float radius, float height,
                        const QueryFilter& filter) {
  if (!(radius > 0.0f)) return Vec3(0.0f);
  s.refreshAabbs();
  btCapsuleShape shape = uprightCapsule(radius, height);
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(toBt(centre, Quat(1, 0, 0, 0)));
  DeepestOverlap cb(filter, &probe);
  s.core->world.contactTest(&probe, cb);
  return toHs(cb.push);
}

}  // namespace hs::physics
