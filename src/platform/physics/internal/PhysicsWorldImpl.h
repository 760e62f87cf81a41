#pragma once
// What PhysicsWorld holds behind its pointer.

#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/ContactTracker.h"
#include "platform/physics/internal/WorldState.h"

namespace hs {

struct PhysicsWorld::Impl {
  explicit Impl(Log& log) : state(log) {}
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  void addMover(std::uint32_t bodyIndex);
  void removeMover(std::uint32_t bodyIndex);

  physics::WorldState state;
  physics::ContactTracker tracker;
  std::vector<std::uint32_t> movers;  // dynamic and kinematic bodies, by index
};

}  // namespace hs
