/*
 * A grid A* search over cells numbered y * w_ + x, the index shared by the blocked map and the
 * search buffers. reset must come first, since it sizes them all and clears every obstacle;
 * blockRect then marks cells, and the line and path queries read them. findPath is const but
 * writes the shared buffers, so two searches on one grid must not overlap.
 */
#include "gameplay/AutopilotGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace hs {

void AutopilotGrid::reset(Vec2 min, Vec2 max, float cellSize) {
  // The lower limit keeps the divisions by the cell size away from zero.
  cell_ = std::max(cellSize, 0.1f);
  min_ = min;
  // Rounded up so the far edge is covered: 25 units in cells of 2 make 13 columns.
  w_ = std::max(1, static_cast<int>(std::ceil((max.x - min.x) / cell_)));
  h_ = std::max(1, static_cast<int>(std::ceil((max.y - min.y) / cell_)));
  blocked_.assign(static_cast<std::size_t>(w_ * h_), 0);
  cost_.assign(blocked_.size(), 0.0f);
  from_.assign(blocked_.size(), -1);
  seen_.assign(blocked_.size(), 0);
  search_ = 0;
}

bool AutopilotGrid::cellOf(Vec2 p, int& x, int& y) const {
  // floor, not a plain cast, which would pull a point just left of the grid into column 0. The
  // results are written even when outside, and blockRect clamps them.
  x = static_cast<int>(std::floor((p.x - min_.x) / cell_));
  y = static_cast<int>(std::floor((p.y - min_.y) / cell_));
  return x >= 0 && y >= 0 && x < w_ && y < h_;
}

Vec2 AutopilotGrid::centreOf(int x, int y) const {
  return {min_.x + (static_cast<float>(x) + 0.5f) * cell_, min_.y + (static_cast<float>(y) + 0.5f) * cell_};
}

bool AutopilotGrid::blockedCell(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return true;
  return blocked_[static_cast<std::size_t>(y * w_ + x)] != 0;
}

void AutopilotGrid::blockRect(Vec2 center, Vec2 half, float yawDegrees, float margin) {
  const float yaw = glm::radians(yawDegrees);
  const float c = std::cos(yaw), s = std::sin(yaw);
  // The half diagonal covers the rectangle at any yaw: half size 3 by 4 with margin 1.8 reaches
  // 6.8.
  const float reach = glm::length(half) + margin;
  int x0, y0, x1, y1;
  cellOf(center - Vec2(reach), x0, y0);
  cellOf(center + Vec2(reach), x1, y1);
  for (int y = std::max(0, y0); y <= std::min(h_ - 1, y1); ++y) {
    for (int x = std::max(0, x0); x <= std::min(w_ - 1, x1); ++x) {
      Vec2 d = centreOf(x, y) - center;
      // Into the rectangle's own frame: the inverse of the turn.
      Vec2 local{d.x * c - d.y * s, d.x * s + d.y * c};
      // How far the centre lies beyond each side, zero within it. The widened corners are round:
      // with margin 1.8, an overshoot of 1 by 1 (1.41) is blocked and 1.5 by 1.5 (2.12) is free.
      Vec2 outside{std::max(std::abs(local.x) - half.x, 0.0f), std::max(std::abs(local.y) - half.y, 0.0f)};
      if (glm::length(outside) <= margin) blocked_[static_cast<std::size_t>(y * w_ + x)] = 1;
    }
  }
}

// With no extent, the overshoot is simply the distance to the centre.
void AutopilotGrid::blockCircle(Vec2 center, float radius) { blockRect(center, Vec2(0.0f), 0.0f, radius); }

bool AutopilotGrid::blockedAt(Vec2 p) const {
  int x, y;
  return !cellOf(p, x, y) || blockedCell(x, y);
}

bool AutopilotGrid::clearLine(Vec2 a, Vec2 b, float slack) const {
  const float length = glm::length(b - a);
  const float step = cell_ * 0.5f;
  // Samples lie at most half a cell apart. Equal points give n = 0 and count as clear before
  // anything is divided by the length.
  const int n = static_cast<int>(std::ceil(length / step));
  for (int i = 1; i < n; ++i) {
    float along = length * static_cast<float>(i) / static_cast<float>(n);
    // A segment shorter than twice the slack has no sample left to test and is clear.
    if (along < slack || length - along < slack) continue;
    if (blockedAt(a + (b - a) * (along / length))) return false;
  }
  return true;
}

int AutopilotGrid::nearestFree(int x, int y) const {
  if (!blockedCell(x, y)) return y * w_ + x;
  for (int r = 1; r <= 4; ++r) {
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        // Only the rim of the square is new; its inside was searched in the smaller rounds. Beyond
        // four rounds the cell counts as enclosed.
        if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
        if (!blockedCell(x + dx, y + dy)) return (y + dy) * w_ + (x + dx);
      }
  }
  return -1;
}

std::vector<Vec2> AutopilotGrid::findPath(Vec2 from, Vec2 to) const {
  int sx, sy, gx, gy;
  if (!cellOf(from, sx, sy) || !cellOf(to, gx, gy)) return {};
  const int start = nearestFree(sx, sy);
  const int goal = nearestFree(gx, gy);
  if (start < 0 || goal < 0) return {};
  if (start == goal) return {to};

  // The search number marks the cells touched by this search, which saves clearing the buffers
  // each time. When it wraps to 0, old marks could match again, so they are wiped.
  if (++search_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0u);
    search_ = 1;
  }
  const int goalX = goal % w_, goalY = goal / w_;
  auto estimate = [&](int i) {
    float dx = static_cast<float>(std::abs(i % w_ - goalX)), dy = static_cast<float>(std::abs(i / w_ - goalY));
    // The cost over open ground: 3 across and 1 up is two straight steps and one diagonal, 3.41.
    // It never exceeds the true cost, so the goal's first removal from the queue gives the
    // shortest way.
    return (dx + dy) + (std::sqrt(2.0f) - 2.0f) * std::min(dx, dy);
  };
  using Entry = std::pair<float, int32_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  auto idx = [](int i) { return static_cast<std::size_t>(i); };
  seen_[idx(start)] = search_;
  cost_[idx(start)] = 0.0f;
  from_[idx(start)] = -1;
  open.push({estimate(start), start});
  static constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
  static constexpr int kDy[8] = {0, 0, 1, -1, 1, -1, 1, -1};
  bool found = false;
  while (!open.empty()) {
    auto [f, cur] = open.top();
    open.pop();
    if (cur == goal) {
      found = true;
      break;
    }
    // The queue cannot lower an entry, so a cheaper way to a cell is pushed as a second one; the
    // tolerance absorbs rounding.
    if (f - estimate(cur) > cost_[idx(cur)] + 1e-4f) continue;  // a stale entry
    const int cx = cur % w_, cy = cur / w_;
    for (int k = 0; k < 8; ++k) {
      const int nx = cx + kDx[k], ny = cy + kDy[k];
      if (blockedCell(nx, ny)) continue;
      // Diagonals may not cut a blocked corner.
      if (k >= 4 && (blockedCell(cx + kDx[k], cy) || blockedCell(cx, cy + kDy[k]))) continue;
      const int next = ny * w_ + nx;
      const float g = cost_[idx(cur)] + (k >= 4 ? std::sqrt(2.0f) : 1.0f);
      // The cost is valid only under this search's mark; otherwise it is left from an earlier
      // search.
      if (seen_[idx(next)] == search_ && cost_[idx(next)] <= g) continue;
      seen_[idx(next)] = search_;
      cost_[idx(next)] = g;
      from_[idx(next)] = cur;
      open.push({g + estimate(next), next});
    }
  }
  if (!found) return {};
  std::vector<Vec2> points;
  // Start and goal differ here, so there is at least one point for back() to replace.
  for (int i = goal; i != start; i = from_[idx(i)]) points.push_back(centreOf(i % w_, i / w_));
  std::reverse(points.begin(), points.end());
  points.back() = to;
  return points;
}

}  // namespace hs
