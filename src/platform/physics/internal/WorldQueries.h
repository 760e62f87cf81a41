/*
 * The casts write `hit` only when they return true. The state is not const because a query may
 * first refresh its boxes.
 */
#pragma once
// Ray, capsule sweep and capsule overlap queries against the world's colliders.

#include "platform/physics/PhysicsEvents.h"
#include "platform/physics/internal/WorldState.h"

namespace hs::physics {

struct QueryFilter {
  int ignoreBody = -1;
  bool includeTriggers = false;
};

bool raycast(WorldState& state, Vec3 origin, Vec3 direction, float maxDistance,
             const QueryFilter& filter, RaycastHit& hit);
bool capsuleCast(WorldState& state, Vec3 centre, float radius, float height, Vec3 direction,
                 float maxDistance, const QueryFilter& filter, RaycastHit& hit);
// The move that undoes the deepest overlap; zero without overlap or a positive radius.
Vec3 capsulePenetration(WorldState& state, Vec3 centre, float radius, float height,
                        const QueryFilter& filter);

}  // namespace hs::physics
