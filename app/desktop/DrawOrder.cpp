#include "desktop/DrawOrder.h"

#include <algorithm>

namespace hs {

namespace {

// A box this much wider than tall lies on the ground: a slab, a road, a painted line.
constexpr float kFlatRatio = 0.1f;

}  // namespace

DrawKey drawKey(const Bounds& worldBox, Vec3 eye) {
  const Vec3 size = worldBox.max - worldBox.min;
  if (size.y <= kFlatRatio * std::min(size.x, size.z)) return {DrawKey::kFlat, -worldBox.max.y};
  // The distance to the box's nearest point: a long wall beside the camera is near, though its
  // centre is not.
  const Vec3 nearest = glm::clamp(eye, worldBox.min, worldBox.max);
  return {DrawKey::kStanding, glm::length(eye - nearest)};
}

}  // namespace hs
