#pragma once
// One agent's path: the polygon corridor it walks in, the next few corners to steer for, and
// the distance left along the whole path. The distance comes from the string-pulled path to
// the end, cached and reused while the corners ahead still lie on it, because gameplay asks
// for it every frame and a full string pull over a long corridor is the expensive part.

#include <vector>

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include "platform/math/Math.h"

namespace hs::nav {

class AgentPath {
public:
  enum class Kind { None, Complete, Partial };  // partial: ends where the target is out of reach
  static constexpr int kMaxCorners = 4;

  explicit AgentPath(int maxPolys);

  // Takes a searched corridor (from startRef at startPos towards targetRef) as the path. The
  // agent may have walked on while the search ran: the path then starts where it is now.
  Kind adopt(dtNavMeshQuery& query, const dtQueryFilter& filter, const dtPolyRef* polys,
             int npolys, dtPolyRef startRef, const float* startPos, dtPolyRef targetRef,
             const float* targetPos, const float* agentPos);
  void clear();

  // After the agent moved to pos: keep the corridor under it, shortcut what has come into
  // view, and find the corners and the distance left from there.
  void follow(const float* pos, dtNavMeshQuery& query, const dtQueryFilter& filter,
              float optimizeRange);

  Kind kind() const { return kind_; }
  int cornerCount() const { return ncorners_; }
  Vec3 corner(int i) const { return {corners_[i * 3], corners_[i * 3 + 1], corners_[i * 3 + 2]}; }
  float remaining() const { return remaining_; }  // to the path's end, partial or not
  Vec3 position() const;
  dtPolyRef firstPoly() const { return corridor_.getFirstPoly(); }

private:
  void findCorners(dtNavMeshQuery& query, const dtQueryFilter& filter);
  void measure(dtNavMeshQuery& query);
  bool pullFullPath(dtNavMeshQuery& query);
  int findCached(Vec3 p);

  dtPathCorridor corridor_;
  Kind kind_ = Kind::None;

  float corners_[kMaxCorners * 3] = {};
  unsigned char cornerFlags_[kMaxCorners] = {};
  dtPolyRef cornerPolys_[kMaxCorners] = {};
  int ncorners_ = 0;
  float remaining_ = 0.0f;

  std::vector<Vec3> full_;      // the whole path at the last pull, from its start to its end
  std::vector<float> suffix_;   // distance from each of them to the end
  int hint_ = 0;
};

}  // namespace hs::nav
