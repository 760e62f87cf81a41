#pragma once
// The order the colour pass draws instances in. The rasteriser tests depth before it shades, so
// a pixel already covered by something nearer costs almost nothing: what stands (walls, houses,
// people, cars) is drawn first, nearest first; the flat layers of the ground (the slab, the roads
// on it, the markings on those) after it, highest first, as a camera above the town sees the
// higher layer over the lower. The order changes the cost of a frame, never its picture.

#include "desktop/ShadowMap.h"
#include "platform/math/Math.h"

namespace hs {

struct DrawKey {
  int layer = 0;       // kStanding or kFlat
  float order = 0.0f;  // within a layer, smaller is drawn first

  static constexpr int kStanding = 0;
  static constexpr int kFlat = 1;
};

// `worldBox` is the instance's box in the world, `eye` the camera's position.
DrawKey drawKey(const Bounds& worldBox, Vec3 eye);

}  // namespace hs
