#pragma once
// A 20 x 20 floor with a 4 x 4 block, 2 high, in its middle: the smallest scene where a path
// has to bend. The block's roof is walkable too, but nothing leads up there.

#include <vector>

#include "platform/log/Log.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavSurface.h"

namespace hs::navtest {

constexpr float kDt = 0.02f;

inline NavGeometry floorWithBlock() {
  NavGeometry g;
  g.addFloor(-10.0f, -10.0f, 10.0f, 10.0f);
  g.addBox({-2.0f, 0.0f, -2.0f}, {2.0f, 2.0f, 2.0f});
  return g;
}

inline const NavSurface& floorSurface() {
  static Log log = [] {
    Log l;
    l.setEcho(false);
    return l;
  }();
  static const NavSurface surface = NavSurface::build(floorWithBlock(), NavBuildSettings{}, log);
  return surface;
}

inline float length(const std::vector<Vec3>& points) {
  float sum = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) sum += glm::distance(points[i - 1], points[i]);
  return sum;
}

inline bool insideBlock(Vec3 p, float margin) {
  return std::abs(p.x) < 2.0f + margin && std::abs(p.z) < 2.0f + margin;
}

inline void run(NavCrowd& crowd, float seconds) {
  for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) crowd.update(kDt);
}

}  // namespace hs::navtest
