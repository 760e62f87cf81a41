#pragma once
// Reads Bullet's contact manifolds after a step and turns what is new into events: contact
// begins per pair of bodies, trigger entries per pair of colliders.
//
// A pair begins when one of its points comes within kTouchDistance (or overlaps), and stays
// begun while Bullet keeps any point between the two; only then can it begin again. The
// slack keeps a resting body from flickering in and out of contact.

#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsEvents.h"
#include "platform/physics/internal/WorldState.h"

namespace hs::physics {

class ContactTracker {
public:
  static constexpr float kTouchDistance = 0.01f;

  void gather(const WorldState& state);
  // A destroyed body or collider leaves its pairs, so a newcomer in its slot starts fresh.
  void forgetBody(std::uint32_t bodyIndex);
  void forgetCollider(std::uint32_t colliderIndex);

  const std::vector<CollisionEvent>& begins() const { return begins_; }
  const std::vector<TriggerEvent>& enters() const { return enters_; }

  // One manifold (bodies) or one point (triggers) of a pair, as the step left it.
  struct Seen {
    std::uint64_t key;  // the lower index in the high half
    float distance;     // nearest point of the manifold, or the point's own
    int manifold;       // index among the dispatcher's manifolds
  };

private:
  void gatherBodies(const WorldState& state);
  void gatherTriggers(const WorldState& state);
  void emitBegin(const WorldState& state, std::uint64_t key, const Seen* first,
                 const Seen* last);
  void emitEnter(const WorldState& state, std::uint64_t key);

  std::vector<std::uint64_t> touchingBodies_;    // sorted
  std::vector<std::uint64_t> touchingTriggers_;  // sorted, by collider
  std::vector<Seen> seenBodies_;
  std::vector<Seen> seenTriggers_;
  std::vector<std::uint64_t> next_;
  std::vector<CollisionEvent> begins_;
  std::vector<TriggerEvent> enters_;
};

}  // namespace hs::physics
