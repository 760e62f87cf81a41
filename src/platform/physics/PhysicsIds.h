#pragma once
// Handles to bodies and colliders. A handle carries the generation of its slot, so one kept
// past the destruction of what it named is recognisably stale: every call on it does nothing
// or returns a safe default, even after the slot has been given to something new.

#include <cstdint>

namespace hs {

struct BodyId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live body

  bool isNone() const { return generation == 0; }
  friend bool operator==(BodyId, BodyId) = default;
};

struct ColliderId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live collider

  bool isNone() const { return generation == 0; }
  friend bool operator==(ColliderId, ColliderId) = default;
};

}  // namespace hs
