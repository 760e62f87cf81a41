/*
 * Builds a surface, or loads it from the cache, and answers point, path and ray queries on it
 * through Detour. build tries the cache file first and falls back to building the tile; both ways
 * end in makeImpl, which checks the bytes and sets up the mesh and its query object. The queries
 * first project their points onto the mesh and give up when a projection falls outside the search
 * box. They share one dtNavMeshQuery, whose search nodes findPath overwrites, so calls on one
 * surface must not overlap between threads.
 */
#include "platform/navigation/NavSurface.h"

#include <chrono>
#include <cfloat>
#include <cstring>
#include <string>

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include "platform/log/Log.h"
#include "platform/navigation/NavCacheFile.h"
#include "platform/navigation/internal/MeshBuilder.h"
#include "platform/navigation/internal/SurfaceImpl.h"
#include "platform/navigation/internal/TileCheck.h"

namespace hs {

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Detour keeps (and later frees) its own copy of the tile; the bytes passed in stay untouched.
std::shared_ptr<NavSurface::Impl> makeImpl(const std::vector<unsigned char>& tile) {
  if (!nav::tileIsSound(tile.data(), tile.size())) return nullptr;
  auto impl = std::make_shared<NavSurface::Impl>();
  auto* data = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
  impl->mesh = dtAllocNavMesh();
  impl->query = dtAllocNavMeshQuery();
  if (!data || !impl->mesh || !impl->query) {
    // Either allocation may be the one that failed; dtFree ignores null.
    dtFree(data);
    return nullptr;
  }
  std::memcpy(data, tile.data(), tile.size());
  // DT_TILE_FREE_DATA hands the buffer to the mesh only when init succeeds. On failure it is still
  // ours to free, while a later query failure must not free it a second time.
  if (dtStatusFailed(impl->mesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
    dtFree(data);
    return nullptr;
  }
  if (dtStatusFailed(impl->query->init(impl->mesh, NavSurface::Impl::kQueryNodes))) return nullptr;
  return impl;
}

}  // namespace

NavSurface::NavSurface() = default;
NavSurface::~NavSurface() = default;
NavSurface::NavSurface(NavSurface&&) noexcept = default;
NavSurface& NavSurface::operator=(NavSurface&&) noexcept = default;

bool NavSurface::empty() const { return !impl_; }
NavSurface::Origin NavSurface::origin() const { return origin_; }
double NavSurface::buildMilliseconds() const { return buildMs_; }
const NavBuildSettings& NavSurface::settings() const { return settings_; }

NavSurface NavSurface::build(const NavGeometry& geometry, const NavBuildSettings& settings,
                             Log& log, const NavCacheOptions& cache) {
  NavSurface out;
  out.settings_ = settings;
  const auto start = Clock::now();

  // An empty folder turns caching off, for reading and writing alike.
  const bool caching = !cache.folder.empty();
  std::uint64_t key = 0;
  std::filesystem::path file;
  if (caching) {
    key = NavCacheFile::key(geometry, settings);
    file = NavCacheFile::pathFor(cache.folder, key);
    std::vector<unsigned char> payload;
    NavCacheFile::Read read = NavCacheFile::read(file, key, payload);
    if (read == NavCacheFile::Read::Ok) {
      if (auto impl = makeImpl(payload)) {
        out.impl_ = std::move(impl);
        out.origin_ = Origin::Cache;
        out.buildMs_ = millisecondsSince(start);
        return out;
      }
      // A payload that was read well but that makeImpl refuses counts as damaged too, so the
      // warning appears and the rebuilt tile goes to the same path.
      read = NavCacheFile::Read::Damaged;
    }
    if (read == NavCacheFile::Read::Damaged) {
      log.warning("navigation: cache file " + file.string() +
                  " is damaged or out of date; rebuilding");
    }
  }

  std::vector<unsigned char> tile;
  std::string error;
  if (!nav::buildTile(geometry, settings, tile, error)) {
    log.error("navigation: could not build the surface: " + error);
    return out;
  }
  // Taken before the write, so the time spent saving the cache file is not counted.
  out.buildMs_ = millisecondsSince(start);
  if (caching && !NavCacheFile::write(file, key, tile))
    log.warning("navigation: could not write cache file " + file.string());

  out.impl_ = makeImpl(tile);
  if (!out.impl_) {
    log.error("navigation: could not build the surface: Detour refused the mesh");
    return out;
  }
  // Set last, so a build that failed keeps Origin::None even though its time may already be
  // recorded.
  out.origin_ = Origin::Built;
  return out;
}

std::optional<Vec3> NavSurface::findNearest(Vec3 point, Vec3 halfExtents) const {
  if (!impl_) return std::nullopt;
  dtPolyRef ref = 0;
  Vec3 nearest{0.0f};
  const dtStatus status =
      impl_->query->findNearestPoly(&point.x, &halfExtents.x, &impl_->filter, &ref, &nearest.x);
  // Detour reports success with a zero ref when nothing was near, so the status alone is not
  // enough. It also picks polygons by their bounding boxes, so the nearest point can lie outside
  // the box asked for.
  if (dtStatusFailed(status) || ref == 0 || !nav::insideBox(nearest, point, halfExtents))
    return std::nullopt;
  return nearest;
}

std::vector<Vec3> NavSurface::findPath(Vec3 from, Vec3 to) const {
  if (!impl_) return {};
  dtNavMeshQuery& q = *impl_->query;
  const Vec3 ext = kDefaultExtents;
  dtPolyRef startRef = 0, endRef = 0;
  Vec3 start{0.0f}, end{0.0f};
  // The statuses can be ignored here: a failed search leaves its ref at 0, which the test below
  // catches.
  q.findNearestPoly(&from.x, &ext.x, &impl_->filter, &startRef, &start.x);
  q.findNearestPoly(&to.x, &ext.x, &impl_->filter, &endRef, &end.x);
  if (!startRef || !endRef || !nav::insideBox(start, from, ext) || !nav::insideBox(end, to, ext))
    return {};

  std::vector<dtPolyRef> polys(Impl::kMaxPathPolys);
  int npolys = 0;
  const dtStatus status = q.findPath(startRef, endRef, &start.x, &end.x, &impl_->filter,
                                     polys.data(), &npolys, Impl::kMaxPathPolys);
  // For an unreachable end Detour still succeeds, with a path to the closest polygon it found. A
  // path longer than the buffer is cut short. Both show as a last polygon other than endRef.
  if (dtStatusFailed(status) || npolys == 0 || polys[npolys - 1] != endRef) return {};

  // Room for a corner at each of the npolys - 1 crossings plus both ends: 5 polygons need at most
  // 6 points and get 7.
  const int maxCorners = npolys + 2;
  std::vector<Vec3> corners(static_cast<std::size_t>(maxCorners));
  int ncorners = 0;
  if (dtStatusFailed(q.findStraightPath(&start.x, &end.x, polys.data(), npolys, &corners[0].x,
                                        nullptr, nullptr, &ncorners, maxCorners)))
    return {};
  corners.resize(static_cast<std::size_t>(ncorners));
  return corners;
}

NavRayHit NavSurface::raycast(Vec3 from, Vec3 to) const {
  NavRayHit hit;
  hit.point = from;
  // Every failure reads as a walk blocked at once, at from until the start has been projected and
  // at the projected start after that.
  auto stopAtStart = [&] {
    hit.hit = true;
    hit.fraction = 0.0f;
    return hit;
  };
  if (!impl_) return stopAtStart();
  dtNavMeshQuery& q = *impl_->query;
  const Vec3 ext = kDefaultExtents;
  dtPolyRef startRef = 0;
  Vec3 start{0.0f};
  q.findNearestPoly(&from.x, &ext.x, &impl_->filter, &startRef, &start.x);
  if (!startRef || !nav::insideBox(start, from, ext)) return stopAtStart();
  hit.point = start;

  float t = 0.0f;
  Vec3 normal{0.0f};
  dtPolyRef visited[256];
  int nvisited = 0;
  if (dtStatusFailed(q.raycast(startRef, &start.x, &to.x, &impl_->filter, &t, &normal.x, visited,
                               &nvisited, 256)))
    return stopAtStart();
  // Detour sets t to FLT_MAX when no wall was met. The fraction then keeps its default of 1, and
  // the point is the end as given, with its height not projected.
  if (t == FLT_MAX) {
    hit.point = to;
    return hit;
  }
  hit.hit = true;
  hit.fraction = t;
  // From x = 2 to x = 10 with t = 0.25, the walk stops at x = 4.
  hit.point = start + (to - start) * t;
  hit.normal = normal;
  return hit;
}

}  // namespace hs
