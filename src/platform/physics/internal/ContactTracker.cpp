/*
 * Compares the contacts Bullet holds after a step with the pairs that touched after the step
 * before, and emits events for the new pairs. Both passes work alike: they collect Seen entries
 * from the manifolds, sort them by pair key and let advance merge them with the sorted list of
 * touching pairs. Solid contacts are keyed by body index and trigger contacts by collider index,
 * and each new pair yields two events, one from either side. Manifold indices are used only within
 * one gather, so the world must not step while it runs.
 */
#include "platform/physics/internal/ContactTracker.h"

#include <algorithm>
#include <tuple>

#include "platform/physics/internal/BulletConvert.h"

namespace hs::physics {
namespace {

using Seen = ContactTracker::Seen;

// The order of the arguments doesn't matter: (7, 3) and (3, 7) both give 3 in the high half and 7
// in the low half. Sorted keys therefore run by lower index, then by higher.
std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
  const std::uint32_t lo = std::min(a, b);
  const std::uint32_t hi = std::max(a, b);
  return (static_cast<std::uint64_t>(lo) << 32) | hi;
}
std::uint32_t keyLo(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
std::uint32_t keyHi(std::uint64_t key) { return static_cast<std::uint32_t>(key); }

bool isTrigger(const btCollisionObject* o) {
  return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// The key comes first so that all entries of a pair lie side by side, as advance requires. The
// rest only fixes the order within a pair.
bool seenOrder(const Seen& a, const Seen& b) {
  return std::tie(a.key, a.manifold, a.distance) < std::tie(b.key, b.manifold, b.distance);
}

// Separation is negative for overlap, so the deepest point comes first. The colliders and the
// position settle ties, which keeps the list independent of Bullet's own point order.
bool contactOrder(const ContactPoint& a, const ContactPoint& b) {
  return std::make_tuple(a.separation, a.thisCollider.index, a.otherCollider.index, a.point.x,
                         a.point.y, a.point.z) <
         std::make_tuple(b.separation, b.thisCollider.index, b.otherCollider.index, b.point.x,
                         b.point.y, b.point.z);
}

// Walks the runs of equal keys in `seen` (sorted) against the pairs that touched after the
// last step, rewrites `touching` with the pairs touching now and calls began(key, first, last)
// for the new ones.
template <class Began>
void advance(const std::vector<Seen>& seen, std::vector<std::uint64_t>& touching,
             std::vector<std::uint64_t>& scratch, Began&& began) {
  // Emptied on entry, which is why the body and trigger passes can share one buffer.
  scratch.clear();
  auto previous = touching.cbegin();
  for (auto run = seen.begin(); run != seen.end();) {
    auto end = run;
    float nearest = run->distance;
    for (; end != seen.end() && end->key == run->key; ++end) {
      nearest = std::min(nearest, end->distance);
    }
    // Both lists are sorted, so the search can resume where the last one ended instead of starting
    // over.
    previous = std::lower_bound(previous, touching.cend(), run->key);
    const bool was = previous != touching.cend() && *previous == run->key;
    // The distance limit applies only to pairs that weren't touching. At 0.02 a new pair is
    // ignored, while one that began earlier stays; a pair without any entry drops out of the list.
    if (was || nearest <= ContactTracker::kTouchDistance) {
      scratch.push_back(run->key);
      // The end pointer is computed from the first element, because the end iterator may be one
      // past the vector and must not be dereferenced.
      if (!was) began(run->key, &*run, &*run + (end - run));
    }
    run = end;
  }
  // The keys were appended in ascending order, so the new list is sorted for the next step. The
  // old one's storage goes back to the scratch buffer.
  touching.swap(scratch);
}

}  // namespace

// Meant to run once per step: it throws away the previous events, and a second call on the same
// manifolds would find all their pairs already touching.
void ContactTracker::gather(const WorldState& state) {
  begins_.clear();
  enters_.clear();
  gatherBodies(state);
  gatherTriggers(state);
  // Each ordered pair occurs at most once, so these two indices settle the order completely and
  // the events don't depend on the order of Bullet's manifolds.
  std::sort(begins_.begin(), begins_.end(), [](const CollisionEvent& a, const CollisionEvent& b) {
    return std::tie(a.thisBody.index, a.otherBody.index) <
           std::tie(b.thisBody.index, b.otherBody.index);
  });
  std::sort(enters_.begin(), enters_.end(), [](const TriggerEvent& a, const TriggerEvent& b) {
    return std::tie(a.thisCollider.index, a.otherCollider.index) <
           std::tie(b.thisCollider.index, b.otherCollider.index);
  });
}

void ContactTracker::gatherBodies(const WorldState& state) {
  const btCollisionDispatcher& dispatcher = state.core->dispatcher;
  seenBodies_.clear();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    // Bullet can keep a manifold without points while two bounding boxes still overlap, so its
    // existence alone doesn't mean contact.
    if (points == 0 || isTrigger(m->getBody0()) || isTrigger(m->getBody1())) continue;
    float nearest = m->getContactPoint(0).getDistance();
    for (int p = 1; p < points; ++p) {
      nearest = std::min(nearest, m->getContactPoint(p).getDistance());
    }
    // A satellite carries its body's index, so contacts on it count for the body, and several
    // manifolds can share one key.
    const auto a = static_cast<std::uint32_t>(m->getBody0()->getUserIndex());
    const auto b = static_cast<std::uint32_t>(m->getBody1()->getUserIndex());
    seenBodies_.push_back({pairKey(a, b), nearest, i});
  }
  std::sort(seenBodies_.begin(), seenBodies_.end(), seenOrder);
  advance(seenBodies_, touchingBodies_, next_,
          [&](std::uint64_t key, const Seen* first, const Seen* last) {
            emitBegin(state, key, first, last);
          });
}

void ContactTracker::emitBegin(const WorldState& state, std::uint64_t key, const Seen* first,
                               const Seen* last) {
  const std::uint32_t lo = keyLo(key);
  const std::uint32_t hi = keyHi(key);
  CollisionEvent low;
  low.thisBody = state.bodyId(lo);
  low.otherBody = state.bodyId(hi);
  low.thisUserData = state.bodies.at(lo).userData;
  low.otherUserData = state.bodies.at(hi).userData;
  CollisionEvent high;
  high.thisBody = low.otherBody;
  high.otherBody = low.thisBody;
  high.thisUserData = low.otherUserData;
  high.otherUserData = low.thisUserData;

  const btCollisionDispatcher& dispatcher = state.core->dispatcher;
  for (const Seen* s = first; s != last; ++s) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(s->manifold);
    // Bullet chooses which object is body 0, so this has to be worked out anew for each manifold
    // of the pair.
    const bool lowIsBody0 = static_cast<std::uint32_t>(m->getBody0()->getUserIndex()) == lo;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      // The child indices tell which collider of a compound body the point is on.
      const std::int32_t c0 = state.colliderOf(m->getBody0(), pt.m_index0);
      const std::int32_t c1 = state.colliderOf(m->getBody1(), pt.m_index1);
      if (c0 < 0 || c1 < 0) continue;
      ContactPoint seenBy0;  // Bullet's normal points from body 1 towards body 0
      // The contact has one point on each surface; halfway between them serves both sides.
      seenBy0.point = 0.5f * (toHs(pt.getPositionWorldOnA()) + toHs(pt.getPositionWorldOnB()));
      seenBy0.normal = toHs(pt.m_normalWorldOnB);
      seenBy0.separation = pt.getDistance();
      seenBy0.thisCollider = state.colliderId(static_cast<std::uint32_t>(c0));
      seenBy0.otherCollider = state.colliderId(static_cast<std::uint32_t>(c1));
      ContactPoint seenBy1 = seenBy0;
      // The second view is the same point with the normal reversed and the colliders exchanged, so
      // in either event the normal points towards thisBody.
      seenBy1.normal = -seenBy0.normal;
      std::swap(seenBy1.thisCollider, seenBy1.otherCollider);
      (lowIsBody0 ? low : high).contacts.push_back(seenBy0);
      (lowIsBody0 ? high : low).contacts.push_back(seenBy1);
    }
  }
  // Points that don't lead back to a collider were skipped. Both lists fill together, so testing
  // one is enough to hold back an event without contacts.
  if (low.contacts.empty()) return;
  std::sort(low.contacts.begin(), low.contacts.end(), contactOrder);
  std::sort(high.contacts.begin(), high.contacts.end(), contactOrder);
  begins_.push_back(std::move(low));
  begins_.push_back(std::move(high));
}

void ContactTracker::gatherTriggers(const WorldState& state) {
  const btCollisionDispatcher& dispatcher = state.core->dispatcher;
  seenTriggers_.clear();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0 || !(isTrigger(m->getBody0()) || isTrigger(m->getBody1()))) {
      continue;
    }
    // One entry per point rather than per manifold, because the points of one manifold can lie on
    // different colliders of a compound body, and each of those is a pair of its own.
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      const std::int32_t c0 = state.colliderOf(m->getBody0(), pt.m_index0);
      const std::int32_t c1 = state.colliderOf(m->getBody1(), pt.m_index1);
      if (c0 < 0 || c1 < 0) continue;
      const std::uint64_t key =
          pairKey(static_cast<std::uint32_t>(c0), static_cast<std::uint32_t>(c1));
      seenTriggers_.push_back({key, pt.getDistance(), i});
    }
  }
  std::sort(seenTriggers_.begin(), seenTriggers_.end(), seenOrder);
  advance(seenTriggers_, touchingTriggers_, next_,
          [&](std::uint64_t key, const Seen*, const Seen*) { emitEnter(state, key); });
}

void ContactTracker::emitEnter(const WorldState& state, std::uint64_t key) {
  const std::uint32_t lo = keyLo(key);
  const std::uint32_t hi = keyHi(key);
  TriggerEvent e;
  e.thisCollider = state.colliderId(lo);
  e.otherCollider = state.colliderId(hi);
  e.thisBody = state.bodyId(state.colliders.at(lo).body);
  e.otherBody = state.bodyId(state.colliders.at(hi).body);
  e.thisUserData = state.colliders.at(lo).desc.userData;
  e.otherUserData = state.colliders.at(hi).desc.userData;
  enters_.push_back(e);
  // The same event is reused with its sides exchanged, so whichever collider a listener owns, one
  // event has it as thisCollider.
  std::swap(e.thisCollider, e.otherCollider);
  std::swap(e.thisBody, e.otherBody);
  std::swap(e.thisUserData, e.otherUserData);
  enters_.push_back(e);
}

void ContactTracker::forgetBody(std::uint32_t bodyIndex) {
  // erase_if keeps the order of what remains, so the list stays sorted for the search in advance.
  std::erase_if(touchingBodies_, [&](std::uint64_t k) {
    return keyLo(k) == bodyIndex || keyHi(k) == bodyIndex;
  });
}

// Only trigger pairs are keyed by collider; the pairs in touchingBodies_ belong to bodies and
// stay.
void ContactTracker::forgetCollider(std::uint32_t colliderIndex) {
  std::erase_if(touchingTriggers_, [&](std::uint64_t k) {
    return keyLo(k) == colliderIndex || keyHi(k) == colliderIndex;
  });
}

}  // namespace hs::physics
