/*
 * Finds the nearest object a ray hits by walking Bullet's bounding volume trees itself. run visits
 * boxes from near to far and hands accepted leaves to testObject, which solves boxes, spheres,
 * capsules and compounds of them directly and leaves other shapes to Bullet's own ray test. Both
 * routes report through offer, which keeps the nearest hit in best_; its fraction in turn lets
 * entersBox and run skip whatever lies behind. Distances are fractions of the way from start to
 * end, so the direction is never normalised.
 */
#include "platform/physics/internal/RayCast.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace hs::physics {
namespace {

// Where a ray p + t d (t from 0) first enters a sphere of radius r about the origin; false when
// it starts inside or on it, or passes it by.
bool enterSphere(const btVector3& p, const btVector3& d, float r, float& t) {
  // c is positive outside the sphere, and b is negative when the ray heads towards the centre. A
  // ray of zero length has b = 0 and leaves here, before anything is divided.
  const float c = p.dot(p) - r * r;
  const float b = p.dot(d);
  if (c <= 0.0f || b >= 0.0f) return false;
  const float a = d.dot(d);
  const float disc = b * b - a * c;
  if (disc < 0.0f) return false;
  // From p = (-3, 0, 0) with d = (10, 0, 0) and r = 1: c = 8, b = -30, a = 100 and disc = 100, so
  // t = 8 / (30 + 10) = 0.2, which is x = -1. The result may lie past the ray's end; offer turns
  // that down.
  t = c / (-b + std::sqrt(disc));  // the nearer root, without cancellation
  return true;
}

// Where the ray enters the side of a cylinder of radius r about axis u, between -h and h on it.
bool enterCylinderSide(const btVector3& p, const btVector3& d, int u, float r, float h, float& t) {
  // The two axes across the cylinder: for u = 1 they are 2 and 0. The problem becomes a circle in
  // that plane.
  const int i = (u + 1) % 3, j = (u + 2) % 3;
  const float a = d[i] * d[i] + d[j] * d[j];
  const float b = p[i] * d[i] + p[j] * d[j];
  const float c = p[i] * p[i] + p[j] * p[j] - r * r;
  // A ray along the axis, or one starting within the endless cylinder, can't enter through the
  // side; for a capsule that leaves the round ends.
  if (a <= 0.0f || c <= 0.0f || b >= 0.0f) return false;
  const float disc = b * b - a * c;
  if (disc < 0.0f) return false;
  const float at = c / (-b + std::sqrt(disc));
  // The circle ignores length, so a hit beyond either end is refused here. t is written only on
  // success.
  if (std::fabs(p[u] + at * d[u]) > h) return false;
  t = at;
  return true;
}

struct ShapeHit {
  float t = 0.0f;
  btVector3 normal{0, 0, 0};  // in the shape's frame, unit
};

// Narrows the ray to the stretch that lies between the faces of all three axes; the last axis to
// be entered gives the face that was hit.
bool enterBox(const btVector3& p, const btVector3& d, const btVector3& half, ShapeHit& hit) {
  if (std::fabs(p.x()) <= half.x() && std::fabs(p.y()) <= half.y() && std::fabs(p.z()) <= half.z())
    return false;  // starts inside
  float t0 = -SIMD_INFINITY, t1 = SIMD_INFINITY;
  int axis = -1;
  for (int a = 0; a < 3; ++a) {
    // Handled apart because dividing by zero would give NaN for a start exactly on a face plane.
    if (d[a] == 0.0f) {
      if (std::fabs(p[a]) > half[a]) return false;  // beside the box; along a face still meets it
      continue;
    }
    float lo = (-half[a] - p[a]) / d[a], hi = (half[a] - p[a]) / d[a];
    if (lo > hi) std::swap(lo, hi);
    // With half extent 1, p = -3 and d = 10, this axis covers 0.2 to 0.4. On a tie, as at an edge,
    // the earlier axis keeps the normal.
    if (lo > t0) {
      t0 = lo;
      axis = a;
    }
    t1 = std::min(t1, hi);
  }
  // An entry later than the exit means the ray misses the box, and a negative entry means the box
  // lies behind the start.
  if (axis < 0 || t0 > t1 || t0 < 0.0f) return false;
  hit.t = t0;
  hit.normal = btVector3(0, 0, 0);
  // The face that was hit looks back against the ray, so its normal has the opposite sign to the
  // direction.
  hit.normal[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
  return true;
}

bool enterCapsule(const btVector3& p, const btVector3& d, const btCapsuleShape& capsule,
                  ShapeHit& hit) {
  const int u = capsule.getUpAxis();
  const float r = capsule.getRadius(), h = capsule.getHalfHeight();
  btVector3 off = p;
  // Subtracting the nearest point of the inner segment leaves the offset from it, so its length
  // against r decides whether the start is inside.
  off[u] -= std::clamp(p[u], -h, h);
  if (off.dot(off) <= r * r) return false;  // starts inside
  bool found = false;
  float t = 0.0f;
  if (enterCylinderSide(p, d, u, r, h, t)) {
    found = true;
    hit.t = t;
    hit.normal = p + d * t;
    hit.normal[u] = 0.0f;
  }
  // A capsule is a cylinder joined with a sphere at each end, so the earliest entry into any part
  // is the entry into the whole. The cylinder's flat ends lie inside the spheres and need no test.
  for (const float end : {h, -h}) {
    btVector3 c(0, 0, 0);
    c[u] = end;
    if (enterSphere(p - c, d, r, t) && (!found || t < hit.t)) {
      found = true;
      hit.t = t;
      hit.normal = p + d * t - c;
    }
  }
  // On the side as on the ends, the vector runs from the axis or centre to the surface and is r
  // long, so one division makes it a unit vector.
  if (found) hit.normal /= r;
  return found;
}

struct BulletNearest : btCollisionWorld::RayResultCallback {
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Lowering the fraction makes Bullet report only nearer hits from here on.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    // Bullet uses this field for the child index of a compound as well as for the triangle index
    // of a mesh. It is copied at once because the info may exist only during the call.
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    normal = normalInWorldSpace
                 ? r.m_hitNormalLocal
                 : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
  int child = -1;
  btVector3 normal{0, 0, 0};
};

}  // namespace

RayCast::RayCast(const btVector3& from, const btVector3& to) : from_(from), to_(to), dir_(to - from) {
  for (int a = 0; a < 3; ++a) {
    inverse_[a] = dir_[a] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir_[a];
    // Tells which corner is met first: with a direction of -4 the inverse is -0.25, and the ray
    // reaches the box's upper bound before its lower one.
    negative_[a] = inverse_[a] < 0.0f ? 1 : 0;
  }
}

// Bullet's own slab test (btRayAabb2), so that the ray walk looks at exactly the boxes Bullet's
// would: an axis the ray does not move along has a huge inverse instead of an infinite one, and
// a ray running exactly along a box's upper face on that axis stays outside it.
bool RayCast::entersBox(const btDbvtAabbMm& box, float& entry) const {
  const btVector3* bounds[2] = {&box.Mins(), &box.Maxs()};
  float tmin = ((*bounds[negative_[0]]).x() - from_.x()) * inverse_[0];
  float tmax = ((*bounds[1 - negative_[0]]).x() - from_.x()) * inverse_[0];
  const float tymin = ((*bounds[negative_[1]]).y() - from_.y()) * inverse_[1];
  const float tymax = ((*bounds[1 - negative_[1]]).y() - from_.y()) * inverse_[1];
  // Each axis gives a stretch of the ray, and two stretches that don't overlap mean a miss. What
  // remains is carried on to the third axis.
  if (tmin > tymax || tymin > tmax) return false;
  if (tymin > tmin) tmin = tymin;
  if (tymax < tmax) tmax = tymax;
  const float tzmin = ((*bounds[negative_[2]]).z() - from_.z()) * inverse_[2];
  const float tzmax = ((*bounds[1 - negative_[2]]).z() - from_.z()) * inverse_[2];
  if (tmin > tzmax || tzmin > tmax) return false;
  if (tzmin > tmin) tmin = tzmin;
  if (tzmax < tmax) tmax = tzmax;
  // A ray that starts inside the box enters it at 0, not at a point behind the start.
  entry = std::max(tmin, 0.0f);
  return tmin < best_.fraction && tmax > 0.0f;
}

bool RayCast::run(const btDbvt* const* trees, int treeCount, Accept accept, const void* context,
                  Hit& hit) {
  // Room for any tree Bullet keeps balanced; a deeper one moves the stack to the heap.
  Pending local[64];
  std::vector<Pending> heap;
  Pending* stack = local;
  std::size_t room = 64, depth = 0;
  const auto push = [&](const Pending& p) {
    if (depth == room) {
      // Only the first overflow copies the local entries; after that resize carries them over. The
      // stack pointer is set again each time because resize may move the storage.
      if (heap.empty()) heap.assign(local, local + depth);
      heap.resize(room *= 2);
      stack = heap.data();
    }
    stack[depth++] = p;
  };
  // Cleared first, because entersBox already compares against best_ for the roots, and so that one
  // RayCast can run again.
  best_ = Hit{};
  for (int k = 0; k < treeCount; ++k) {
    float entry = 0.0f;
    if (trees[k]->m_root && entersBox(trees[k]->m_root->volume, entry))
      push({trees[k]->m_root, entry});
  }
  while (depth > 0) {
    const Pending p = stack[--depth];
    // The box passed when it was pushed, but a hit found since then may be nearer than its entry.
    if (p.entry >= best_.fraction) continue;  // all behind the nearest hit so far
    const btDbvtNode* node = p.node;
    if (node->isleaf()) {
      const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
      // The filter runs before the exact test, so a rejected object never shortens the ray for the
      // others.
      if (accept(proxy, context)) testObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      continue;
    }
    Pending kids[2];
    int n = 0;
    for (const btDbvtNode* child : node->childs) {
      float entry = 0.0f;
      if (entersBox(child->volume, entry)) kids[n++] = {child, entry};
    }
    // Puts the farther child first, so that the nearer one is popped first and its hit can rule
    // out the other.
    if (n == 2 && kids[0].entry < kids[1].entry) std::swap(kids[0], kids[1]);
    for (int k = 0; k < n; ++k) push(kids[k]);  // the nearer on top
  }
  // Written on a miss too, when it holds the cleared values.
  hit = best_;
  return best_.object != nullptr;
}

bool RayCast::simple(const btCollisionShape* shape) const {
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
    case SPHERE_SHAPE_PROXYTYPE:
    case CAPSULE_SHAPE_PROXYTYPE:
    case EMPTY_SHAPE_PROXYTYPE: return true;
    case COMPOUND_SHAPE_PROXYTYPE: {
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int i = 0; i < compound->getNumChildShapes(); ++i)
        if (!simple(compound->getChildShape(i))) return false;
      return true;
    }
    default: return false;
  }
}

void RayCast::testObject(const btCollisionObject* object) {
  const btCollisionShape* shape = object->getCollisionShape();
  if (simple(shape))
    testShape(shape, object->getWorldTransform(), object, -1);
  else
    bulletTest(object);
}

void RayCast::testShape(const btCollisionShape* shape, const btTransform& where,
                        const btCollisionObject* object, int child) {
  const int type = shape->getShapeType();
  if (type == COMPOUND_SHAPE_PROXYTYPE) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
      testShape(compound->getChildShape(i), where * compound->getChildTransform(i), object, i);
    return;
  }
  const btMatrix3x3& basis = where.getBasis();
  // Moving into the shape's frame only turns and shifts the ray. Lengths are kept, so the t found
  // there is also the fraction along the world ray.
  const btVector3 p = where.invXform(from_);
  const btVector3 d = dir_ * basis;  // the basis transposed: into the shape's frame
  ShapeHit h;
  bool found = false;
  switch (type) {
    case BOX_SHAPE_PROXYTYPE:
      found = enterBox(p, d, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), h);
      break;
    case SPHERE_SHAPE_PROXYTYPE: {
      const float r = static_cast<const btSphereShape*>(shape)->getRadius();
      found = enterSphere(p, d, r, h.t);
      if (found) h.normal = (p + d * h.t) / r;
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE:
      found = enterCapsule(p, d, *static_cast<const btCapsuleShape*>(shape), h);
      break;
    default: break;  // empty
  }
  if (found) offer(h.t, basis * h.normal, object, child);
}

void RayCast::bulletTest(const btCollisionObject* object) {
  BulletNearest cb;
  // Starting from the best fraction so far keeps Bullet from reporting anything farther away.
  cb.m_closestHitFraction = best_.fraction;
  btTransform from, to;
  from.setIdentity();
  to.setIdentity();
  from.setOrigin(from_);
  to.setOrigin(to_);
  btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(object),
                                  object->getCollisionShape(), object->getWorldTransform(), cb);
  // The object pointer stays null unless addSingleResult was called, so it tells a hit from a
  // miss.
  if (cb.m_collisionObject) offer(cb.m_closestHitFraction, cb.normal, object, cb.child);
}

void RayCast::offer(float fraction, const btVector3& normal, const btCollisionObject* object,
                    int child) {
  // Written as a negated comparison so that a NaN is turned down as well. On equal fractions the
  // first hit found stays.
  if (!(fraction < best_.fraction)) return;
  best_.fraction = fraction;
  best_.normal = normal;
  best_.object = object;
  best_.child = child;
}

}  // namespace hs::physics
