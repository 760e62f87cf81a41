#pragma once
// The walkable surface of a scene: a navigation mesh built from static geometry, with the
// queries gameplay asks of it. Every build is kept in a cache file (when there is a cache
// folder) and read back the next time the same geometry and settings come in.

#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Math.h"
#include "platform/navigation/NavBuildSettings.h"

namespace hs {

class Log;

struct NavRayHit {
  bool hit = false;      // the straight walk left the surface before reaching its end
  float fraction = 1.0f; // of the way from start to end where it stopped
  Vec3 point{0.0f};      // where it stopped
  Vec3 normal{0.0f};     // of the edge it ran into (horizontal)
};

class NavSurface {
public:
  enum class Origin { None, Built, Cache };
  struct Impl;

  static inline const Vec3 kDefaultExtents{2.0f, 4.0f, 2.0f};

  NavSurface();  // an empty surface: every query finds nothing
  ~NavSurface();
  NavSurface(NavSurface&&) noexcept;
  NavSurface& operator=(NavSurface&&) noexcept;
  NavSurface(const NavSurface&) = delete;
  NavSurface& operator=(const NavSurface&) = delete;

  // Never fails loudly: bad input or a library failure gives an empty surface and one log line.
  static NavSurface build(const NavGeometry& geometry, const NavBuildSettings& settings, Log& log,
                          const NavCacheOptions& cache = {});

  bool empty() const;
  Origin origin() const;
  double buildMilliseconds() const;  // building or loading, whichever happened
  const NavBuildSettings& settings() const;

  // The closest point of the surface inside the box of the given half extents around point.
  std::optional<Vec3> findNearest(Vec3 point, Vec3 halfExtents = kDefaultExtents) const;
  // Corner points from the start to the end, both projected onto the surface; empty when either
  // end is off the surface or the end cannot be reached.
  std::vector<Vec3> findPath(Vec3 from, Vec3 to) const;
  // Walks a straight line over the surface from `from` towards `to` (both projected).
  NavRayHit raycast(Vec3 from, Vec3 to) const;

  // For the crowd (and benchmarks) built on top; opaque to everyone else.
  const std::shared_ptr<Impl>& impl() const { return impl_; }

private:
  std::shared_ptr<Impl> impl_;
  NavBuildSettings settings_;
  Origin origin_ = Origin::None;
  double buildMs_ = 0.0;
};

}  // namespace hs
