/*
 * Keeps a list of map icons and works out where each one sits on the map rectangle, measured from
 * its centre. Registering an object adds an icon and places it at once; the late step drops icons
 * whose owner is gone and places the rest again. Placing takes the owner's X/Z offset from the
 * target, scales it to the map, and clamps or hides what falls outside.
 */
#include "platform/world/MiniMap.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace hs {

namespace {

// Turning the map with the target: a point straight ahead of the target ends up straight up.
Vec2 intoTargetFrame(Vec2 d, const Transform& target) {
  const Vec3 f = target.forward();
  const float yaw = std::atan2(f.x, f.z);  // a positive yaw turns +Z towards +X
  const float c = std::cos(yaw), s = std::sin(yaw);
  // Facing +X gives c = 0 and s = 1, so an offset of (1, 0) becomes (0, 1), which is up.
  return {d.x * c - d.y * s, d.x * s + d.y * c};
}

}  // namespace

int MiniMapController::registerMapObject(GameObject* owner, const MiniMapEntity& entity) {
  if (!owner) return 0;
  MapIcon icon;
  icon.handle = nextHandle_++;
  icon.owner = owner;
  icon.entity = entity;
  icons_.push_back(icon);
  place(icons_.back());
  return icon.handle;
}

void MiniMapController::unregisterMapObject(int handle, GameObject* owner) {
  // Handle and owner must both match, and a null owner removes nothing.
  std::erase_if(icons_, [&](const MapIcon& i) { return i.handle == handle && i.owner.get() == owner && owner; });
}

void MiniMapController::lateUpdate() {
  std::erase_if(icons_, [](const MapIcon& i) { return !i.owner; });
  for (MapIcon& icon : icons_) place(icon);
}

void MiniMapController::place(MapIcon& icon) const {
  const GameObject* owner = icon.owner.get();
  icon.clamped = false;
  if (!owner || !owner->activeInHierarchy()) {
    icon.visible = false;
    return;
  }
  const GameObject* centre = target.get();
  const Vec3 d3 = owner->transform().position() - (centre ? centre->transform().position() : Vec3(0.0f));
  Vec2 d(d3.x, d3.z);
  if (rotateWithTarget && centre) d = intoTargetFrame(d, centre->transform());

  const Vec2 half = 0.5f * mapSize;
  const float perUnit = worldRadius > 0.0f ? 1.0f / worldRadius : 0.0f;
  // With worldRadius 50 and half 100, 25 units become 50 on the map; a radius of zero or less puts
  // the icon at the centre.
  Vec2 p = d * half * perUnit;
  icon.visible = true;
  const bool outside = std::abs(p.x) > half.x || std::abs(p.y) > half.y;
  if (outside) {
    const float worldDistance = std::hypot(d3.x, d3.z);
    if (icon.entity.clampInBorder && worldDistance <= icon.entity.clampDist) {
      // Along the same bearing, onto the rectangle's edge.
      const float fx = std::abs(p.x) > half.x ? half.x / std::abs(p.x) : 1.0f;
      const float fy = std::abs(p.y) > half.y ? half.y / std::abs(p.y) : 1.0f;
      // One factor scales both axes: with half (100, 100), (200, 50) becomes (100, 25).
      p *= std::min(fx, fy);
      icon.clamped = true;
    } else {
      icon.visible = false;
    }
  }
  icon.mapPosition = p;
  icon.mapRotation = icon.entity.rotation;
  if (icon.entity.rotateWithObject) {
    // The dot product picks the angle: an upAxis of (0, -1, 0) subtracts the yaw.
    icon.mapRotation += glm::dot(owner->transform().eulerAngles(), icon.entity.upAxis);
  }
}

}  // namespace hs
