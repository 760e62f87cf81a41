/*
 * Keeps an agent's path in a Detour corridor and measures what is left of it. adopt loads a
 * searched polygon list, and follow brings it up to date after a move. Both find the corners ahead
 * before they measure, because the measure starts from those corners. The distance is the walk
 * through the near corners plus a cached tail from the last of them; follow pulls the whole path
 * again only when that corner is not in the cache.
 */
#include "platform/navigation/internal/AgentPath.h"

#include <algorithm>

#include <DetourCommon.h>

namespace hs::nav {

namespace {

// Corners of one pull come from the same mesh vertices as the next, so they match almost
// exactly; the tolerance only absorbs float noise.
constexpr float kSamePointSq = 1e-6f;

Vec3 toVec(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

AgentPath::AgentPath(int maxPolys) { corridor_.init(maxPolys); }

// Leaves the corridor itself alone; Kind::None is what makes follow do nothing.
void AgentPath::clear() {
  kind_ = Kind::None;
  ncorners_ = 0;
  remaining_ = 0.0f;
  full_.clear();
  suffix_.clear();
  hint_ = 0;
}

Vec3 AgentPath::position() const { return toVec(corridor_.getPos()); }

AgentPath::Kind AgentPath::adopt(dtNavMeshQuery& query, const dtQueryFilter& filter,
                                 const dtPolyRef* polys, int npolys, dtPolyRef startRef,
                                 const float* startPos, dtPolyRef targetRef,
                                 const float* targetPos, const float* agentPos) {
  clear();
  if (npolys == 0) return kind_;

  float end[3];
  dtVcopy(end, targetPos);
  kind_ = Kind::Complete;
  if (polys[npolys - 1] != targetRef) {
    // The search stopped as close as it could get; walk there.
    kind_ = Kind::Partial;
    if (dtStatusFailed(query.closestPointOnPoly(polys[npolys - 1], targetPos, end, nullptr)))
      dtVcopy(end, startPos);
  }
  // reset places the start and setCorridor then adds only the end and the polygons, so the order
  // cannot be swapped.
  corridor_.reset(startRef, startPos);
  corridor_.setCorridor(end, polys, npolys);
  // Moves the corridor's start to where the agent is now. It has to happen before the pull, which
  // measures from the corridor's position.
  if (dtVdistSqr(startPos, agentPos) > 0.0f) corridor_.movePosition(agentPos, &query, &filter);
  pullFullPath(query);
  findCorners(query, filter);
  measure(query);
  return kind_;
}

void AgentPath::follow(const float* pos, dtNavMeshQuery& query, const dtQueryFilter& filter,
                       float optimizeRange) {
  if (kind_ == Kind::None) return;
  corridor_.movePosition(pos, &query, &filter);
  findCorners(query, filter);
  if (ncorners_ > 0) {
    // Aims the shortcut at the second corner if there is one: index 1 of 3 corners, index 0 of a
    // single one.
    const float* next = &corners_[std::min(1, ncorners_ - 1) * 3];
    corridor_.optimizePathVisibility(next, optimizeRange, &query, &filter);
  }
  measure(query);
}

void AgentPath::findCorners(dtNavMeshQuery& query, const dtQueryFilter& filter) {
  ncorners_ = corridor_.findCorners(corners_, cornerFlags_, cornerPolys_, kMaxCorners, &query,
                                    &filter);
}

bool AgentPath::pullFullPath(dtNavMeshQuery& query) {
  const int npath = corridor_.getPathCount();
  full_.clear();
  suffix_.clear();
  hint_ = 0;
  if (npath == 0) return false;
  const int maxCorners = npath + 2;
  full_.resize(static_cast<std::size_t>(maxCorners));
  int n = 0;
  if (dtStatusFailed(query.findStraightPath(corridor_.getPos(), corridor_.getTarget(),
                                            corridor_.getPath(), npath, &full_[0].x, nullptr,
                                            nullptr, &n, maxCorners))) {
    full_.clear();
    return false;
  }
  full_.resize(static_cast<std::size_t>(n));
  suffix_.assign(full_.size(), 0.0f);
  // Sums from the end backwards: points at 0, 3 and 7 along a line get 7, 4 and 0.
  for (int i = n - 2; i >= 0; --i)
    suffix_[static_cast<std::size_t>(i)] =
        suffix_[static_cast<std::size_t>(i) + 1] + glm::distance(full_[i], full_[i + 1]);
  return true;
}

int AgentPath::findCached(Vec3 p) {
  const int n = static_cast<int>(full_.size());
  for (int k = 0; k < n; ++k) {
    const int i = (hint_ + k) % n;  // corners are passed in order, so start where we left off
    const Vec3 d = full_[static_cast<std::size_t>(i)] - p;
    if (glm::dot(d, d) < kSamePointSq) {
      hint_ = i;
      return i;
    }
  }
  return -1;
}

void AgentPath::measure(dtNavMeshQuery& query) {
  Vec3 at = toVec(corridor_.getPos());
  // Detour drops corners the agent is practically on, so close to the end none may be left and the
  // straight distance does.
  if (ncorners_ == 0) {
    remaining_ = glm::distance(at, toVec(corridor_.getTarget()));
    return;
  }
  float sum = 0.0f;
  for (int i = 0; i < ncorners_; ++i) {
    const Vec3 c = corner(i);
    sum += glm::distance(at, c);
    at = c;
  }
  // The last corner found is the path's end, so the cache is not needed.
  if (cornerFlags_[ncorners_ - 1] & DT_STRAIGHTPATH_END) {
    remaining_ = sum;
    return;
  }
  int k = findCached(at);
  // The corridor may have been shortened or moved since the last pull, so a miss gets one fresh
  // pull and a second look.
  if (k < 0 && pullFullPath(query)) k = findCached(at);
  if (k < 0) {
    // The pull disagrees with the corners (should not happen); its own length is the answer.
    remaining_ = full_.empty() ? sum : suffix_.front();
    return;
  }
  // With 6 units through the near corners and 10 from the last one to the end, 16 remain.
  remaining_ = sum + suffix_[static_cast<std::size_t>(k)];
}

}  // namespace hs::nav
