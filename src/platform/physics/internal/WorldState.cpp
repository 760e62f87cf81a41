/*
 * Decides which Bullet objects may pair up, sets up the Bullet world and maps its objects back to
 * collider records. Groups and masks feed PairFilter, which BulletCore installs in the pair cache;
 * queries use the index lookup and the box refresh.
 */
#include "platform/physics/internal/WorldState.h"

#include "platform/physics/internal/BulletConvert.h"

namespace hs::physics {

int solidGroup(BodyType type) {
  switch (type) {
    case BodyType::Static: return kStaticSolid;
    case BodyType::Kinematic: return kKinematicSolid;
    case BodyType::Dynamic: return kDynamicSolid;
  }
  return kStaticSolid;
}

int triggerGroup(BodyType type) {
  switch (type) {
    case BodyType::Static: return kStaticTrigger;
    case BodyType::Kinematic: return kKinematicTrigger;
    case BodyType::Dynamic: return kDynamicTrigger;
  }
  return kStaticTrigger;
}

// Both sides must accept a pair, so these masks have to stay symmetric. A kinematic solid's mask
// is 1 + 8 + 16 + 32 = 57, which lacks the static solid's bit 4, so those two never pair. Group 0
// gets an empty mask.
int maskOf(int group) {
  constexpr int kAnyTrigger = kDynamicTrigger | kKinematicTrigger | kStaticTrigger;
  constexpr int kAnySolid = kDynamicSolid | kKinematicSolid | kStaticSolid;
  switch (group) {
    case kDynamicSolid: return kAnySolid | kAnyTrigger;
    case kKinematicSolid: return kDynamicSolid | kAnyTrigger;
    case kStaticSolid: return kDynamicSolid | kDynamicTrigger | kKinematicTrigger;
    case kDynamicTrigger:
    case kKinematicTrigger: return kAnySolid | kAnyTrigger;
    case kStaticTrigger:
      return kDynamicSolid | kKinematicSolid | kDynamicTrigger | kKinematicTrigger;
    default: return 0;
  }
}

// Replaces Bullet's default filter, so the group test has to be made here. Equal user indices mean
// one body and its own satellites.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
      (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
    return false;
  }
  const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
  const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
  return oa->getUserIndex() != ob->getUserIndex();
}

BulletCore::BulletCore()
    : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
  // Gravity, forces and drag are applied to velocities before each step, by our own rules.
  world.setGravity(btVector3(0, 0, 0));
  // The cache keeps a pointer to the member, so a BulletCore must stay at its address.
  world.getPairCache()->setOverlapFilterCallback(&filter);
  // Static geometry never moves by itself; what we move we update ourselves.
  world.setForceUpdateAllAabbs(false);
}

BulletCore::~BulletCore() = default;

// Compares exactly: a tiny offset, or the same rotation written as (-1, 0, 0, 0), counts as away
// from the origin.
bool ColliderRecord::atBodyOrigin() const {
  return desc.center == Vec3(0.0f) && desc.rotation == Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

btTransform ColliderRecord::local() const { return toBt(desc.center, desc.rotation); }

// Satellites are answered first, whatever the child index. In a compound, an unknown child such as
// -1 falls back to the first collider; without children the result is `single`, which may itself
// be -1.
std::int32_t WorldState::colliderOf(const btCollisionObject* object, int childIndex) const {
  const int satellite = object->getUserIndex2();
  if (satellite >= 0) return satellite;
  const int bodyIndex = object->getUserIndex();
  if (bodyIndex < 0 || !bodies.alive(static_cast<std::uint32_t>(bodyIndex))) return -1;
  const BodyRecord& b = bodies.at(static_cast<std::uint32_t>(bodyIndex));
  if (!b.children.empty()) {
    const bool known = childIndex >= 0 && childIndex < static_cast<int>(b.children.size());
    return static_cast<std::int32_t>(b.children[known ? childIndex : 0]);
  }
  return b.single;
}

// The flag makes several queries after one step pay for a single update.
void WorldState::refreshAabbs() {
  if (!aabbsStale) return;
  core->world.updateAabbs();
  aabbsStale = false;
}

}  // namespace hs::physics
