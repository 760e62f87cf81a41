#pragma once
// The Detour objects behind a NavSurface. Shared with the crowds that walk on it, which keeps
// the mesh alive for as long as any of them does.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/navigation/NavSurface.h"

namespace hs {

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
