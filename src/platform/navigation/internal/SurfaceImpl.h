#pragma once
// The Detour objects behind a NavSurface. Shared with the crowds that walk on it, which keeps
// the mesh alive for as long as any of them does.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/navigation/NavSurface.h"

namespace hs {

namespace nav {
// Detour's nearest-polygon search looks at every polygon whose bounds touch the query box and
// may return a point of one of them lying well outside the box; callers asked for the box.
inline bool insideBox(Vec3 p, Vec3 centre, Vec3 halfExtents) {
  constexpr float kSlack = 1e-4f;
  const Vec3 d = glm::abs(p - centre);
  return d.x <= halfExtents.x + kSlack && d.y <= halfExtents.y + kSlack &&
         d.z <= halfExtents.z + kSlack;
}
}  // namespace nav

struct NavSurface::Impl {
  // Large enough for a path across a whole town in one search.
  static constexpr int kQueryNodes = 8192;
  static constexpr int kMaxPathPolys = 2048;

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;  // for the surface's own queries
  dtQueryFilter filter;

  Impl() = default;
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
};

}  // namespace hs
