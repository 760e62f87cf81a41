#pragma once
// Turning a body's colliders into what Bullet simulates: the rigid body's shape, its mass
// properties, freeze factors and groups, and the satellites of its triggers and meshes.

#include <cstdint>
#include <memory>

#include "platform/physics/internal/WorldState.h"

namespace hs::physics {

// Builds a collider's Bullet shape; null (after a log line) for content that cannot be one.
std::unique_ptr<btCollisionShape> makeShape(ColliderRecord& collider, Log& log);

// Brings the body's Bullet side in line with its records; call after any change of its
// colliders, type or mass. Existing contacts of the body are forgotten by Bullet and found
// again at the next step.
void rebuildBody(WorldState& state, std::uint32_t bodyIndex);

// Mass, inertia, freeze factors, continuous collision and sleeping, from the record.
void applyDynamics(BodyRecord& body);

// Moves the body's satellites to where the body is now.
void syncSatellites(WorldState& state, BodyRecord& body);

// Takes the body's satellites out of the world.
void removeSatellites(WorldState& state, BodyRecord& body);

}  // namespace hs::physics
