#include "gameplay/WaypointsManager.h"

#include "platform/engine/GameObject.h"

namespace hs {

Ref<WaypointsManager> WaypointsManager::instance;

void WaypointsManager::awake() { instance = this; }

WaypointsManager::Gizmos WaypointsManager::gizmos() const {
  const Vec4 cyan{0.0f, 1.0f, 1.0f, 0.3f};
  const Vec4 green{0.0f, 1.0f, 0.0f, 1.0f};
  Gizmos g;
  std::vector<Vec3> points;
  for (const auto& w : waypoints)
    if (const GameObject* o = w.get()) points.push_back(o->transform().position());
  for (const Vec3& p : points) {
    g.spheres.push_back({p, 2.0f, cyan, false});
    g.spheres.push_back({p, 20.0f, cyan, true});
  }
  for (std::size_t i = 1; i < points.size(); ++i) g.lines.push_back({points[i - 1], points[i], green});
  // Closing the loop only makes a shape from three points on; two would draw one line twice.
  if (points.size() >= 3) g.lines.push_back({points.back(), points.front(), green});
  return g;
}

}  // namespace hs
