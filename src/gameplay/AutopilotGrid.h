#pragma once
// The autopilot's picture of the town from above: a grid of cells over the ground, blocked where
// a static obstacle (widened by the bull's clearance) stands, with straight-line checks and
// shortest paths between points. Points are (x, z) in world units.

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace hs {

class AutopilotGrid {
public:
  void reset(Vec2 min, Vec2 max, float cellSize);
  // Blocks every cell whose centre lies within `margin` of the rectangle, turned by `yawDegrees`
  // (a positive yaw turns +z towards +x).
  void blockRect(Vec2 center, Vec2 halfExtents, float yawDegrees, float margin);
  void blockCircle(Vec2 center, float radius);

  // Outside the grid counts as blocked.
  bool blockedAt(Vec2 p) const;
  // No blocked cell on the segment, ignoring the first and last `slack` units (the bull may stand
  // close to a wall, and a civilian may walk along one).
  bool clearLine(Vec2 a, Vec2 b, float slack) const;
  // Cell centres from the first step after `from` to `to` (the last point is `to` itself); empty
  // when no way exists. Blocked end cells are moved to the nearest free cell.
  std::vector<Vec2> findPath(Vec2 from, Vec2 to) const;

  int width() const { return w_; }
  int height() const { return h_; }
  float cellSize() const { return cell_; }

private:
  bool cellOf(Vec2 p, int& x, int& y) const;
  Vec2 centreOf(int x, int y) const;
  bool blockedCell(int x, int y) const;
  int nearestFree(int x, int y) const;

  Vec2 min_{0.0f};
  float cell_ = 1.0f;
  int w_ = 0;
  int h_ = 0;
  std::vector<uint8_t> blocked_;
  // Search buffers, kept between searches so planning makes no allocations once warmed up.
  mutable std::vector<float> cost_;
  mutable std::vector<int32_t> from_;
  mutable std::vector<uint32_t> seen_;
  mutable uint32_t search_ = 0;
};

}  // namespace hs
