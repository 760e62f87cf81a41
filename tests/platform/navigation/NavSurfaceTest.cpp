/*
 * Queries one shared surface, built from the floor and its block, for paths, nearest points and
 * rays, without any crowd. The expected numbers rest on the block covering -2 to 2 in x and z with
 * its roof at height 2. The last test builds its own surfaces from faulty input and expects them
 * to be empty, with one log line per attempt.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "NavTestWorld.h"

namespace hs {
namespace {

using navtest::floorSurface;

TEST(NavSurface, PathBendsAroundTheBlock) {
  const NavSurface& surface = floorSurface();
  ASSERT_FALSE(surface.empty());
  EXPECT_EQ(surface.origin(), NavSurface::Origin::Built);

  const std::vector<Vec3> path = surface.findPath({-6.0f, 0.0f, 0.5f}, {6.0f, 0.0f, 0.5f});
  // Two points would be a straight line through the block, so a third proves that the path has a
  // corner.
  ASSERT_GE(path.size(), 3u);
  EXPECT_NEAR(path.front().x, -6.0f, 0.01f);
  EXPECT_NEAR(path.back().x, 6.0f, 0.01f);
  // Round the block's corners, kept off it by the agent radius.
  EXPECT_GT(navtest::length(path), 13.0f);
  EXPECT_LT(navtest::length(path), 14.5f);
  // Samples every leg at steps of a twentieth. With a margin of 0.3, no sample may have both |x|
  // and |z| below 2.3.
  for (std::size_t i = 1; i < path.size(); ++i)
    for (float t = 0.0f; t <= 1.0f; t += 0.05f)
      EXPECT_FALSE(navtest::insideBlock(glm::mix(path[i - 1], path[i], t), 0.3f)) << i << " " << t;
}

TEST(NavSurface, UnreachableOrOffSurfaceEndsGiveNoPath) {
  const NavSurface& surface = floorSurface();
  EXPECT_TRUE(surface.findPath({-6.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}).empty());  // the roof
  // This start is 50 outside the floor's edge at x = -10, so there is no ground near it to set off
  // from.
  EXPECT_TRUE(surface.findPath({-60.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}).empty());
  const std::vector<Vec3> open = surface.findPath({-6.0f, 0.0f, -7.0f}, {6.0f, 0.0f, -7.0f});
  ASSERT_EQ(open.size(), 2u);  // nothing in the way: a straight line
}

TEST(NavSurface, FindNearest) {
  struct Case {
    const char* name;
    Vec3 point;
    Vec3 extents;
    bool found;
    float y;
  };
  // The small box reaches only from y = 0 to 1 and half a unit sideways, so it finds neither the
  // roof at 2 nor the floor around the block.
  const Case cases[] = {
      {"above the floor", {3.0f, 1.0f, 5.0f}, NavSurface::kDefaultExtents, true, 0.0f},
      {"on the roof", {0.0f, 2.5f, 0.0f}, NavSurface::kDefaultExtents, true, 2.0f},
      {"inside the block, small box", {0.0f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.5f}, false, 0.0f},
      {"far away", {50.0f, 0.0f, 50.0f}, NavSurface::kDefaultExtents, false, 0.0f},
  };
  for (const Case& c : cases) {
    const std::optional<Vec3> p = floorSurface().findNearest(c.point, c.extents);
    ASSERT_EQ(p.has_value(), c.found) << c.name;
    if (!p) continue;
    // x and z must stay those of the query: the nearest ground is straight below. Height is
    // allowed a looser 0.15.
    EXPECT_NEAR(p->x, c.point.x, 0.01f) << c.name;
    EXPECT_NEAR(p->z, c.point.z, 0.01f) << c.name;
    EXPECT_NEAR(p->y, c.y, 0.15f) << c.name;
  }
}

TEST(NavSurface, RaycastStopsAtTheBlock) {
  const NavRayHit blocked = floorSurface().raycast({-6.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f});
  EXPECT_TRUE(blocked.hit);
  // The ray ends before the block's face at x = -2, since the surface keeps its distance from
  // walls. The normal points back along the ray.
  EXPECT_NEAR(blocked.point.x, -2.4f, 0.25f);
  EXPECT_NEAR(blocked.normal.x, -1.0f, 0.05f);

  const NavRayHit clear = floorSurface().raycast({-6.0f, 0.0f, -7.0f}, {6.0f, 0.0f, -7.0f});
  EXPECT_FALSE(clear.hit);
  // A ray that meets nothing reports its own end as the point.
  EXPECT_FLOAT_EQ(clear.point.x, 6.0f);
}

TEST(NavSurface, BadInputGivesAnEmptySurfaceAndOneLine) {
  struct Case {
    const char* name;
    NavGeometry geometry;
    NavBuildSettings settings;
    const char* line;
  };
  // Each faulty geometry but the wall is a copy of this one with a single thing spoiled, so the
  // logged reason can only come from that.
  const NavGeometry good = navtest::floorWithBlock();
  NavGeometry outOfRange = good;
  outOfRange.indices.back() = 9999;
  NavGeometry notANumber = good;
  notANumber.vertices[0].x = std::nanf("");
  NavGeometry ragged = good;
  ragged.indices.pop_back();
  NavGeometry wall;
  // Rises 5 over a run of 1, a slope of about 79 degrees.
  wall.vertices = {{0, 0, 0}, {0, 0, 3}, {1, 5, 1.5f}};  // far too steep to walk
  wall.indices = {0, 1, 2};
  NavBuildSettings zeroCell;
  zeroCell.cellSize = 0.0f;

  const Case cases[] = {
      {"no triangles", NavGeometry{}, {}, "the geometry has no triangles"},
      {"index out of range", outOfRange, {}, "an index points past the last vertex"},
      {"not a number", notANumber, {}, "a vertex is not a finite point"},
      {"ragged indices", ragged, {}, "the index count is not a multiple of three"},
      {"zero cell size", good, zeroCell,
       "cell size, cell height and agent height must be positive"},
      {"only a wall", wall, {}, "the geometry has no walkable ground"},
  };
  for (const Case& c : cases) {
    // A new log per case, so the count below covers this build alone.
    Log log;
    log.setEcho(false);
    const NavSurface s = NavSurface::build(c.geometry, c.settings, log);
    EXPECT_TRUE(s.empty()) << c.name;
    EXPECT_EQ(s.origin(), NavSurface::Origin::None) << c.name;
    ASSERT_EQ(log.lines().size(), 1u) << c.name;
    EXPECT_EQ(log.lines()[0].text, std::string("navigation: could not build the surface: ") + c.line)
        << c.name;
    // An empty surface can still be queried and answers with nothing.
    EXPECT_TRUE(s.findPath({0, 0, 0}, {1, 0, 1}).empty()) << c.name;
    EXPECT_FALSE(s.findNearest({0, 0, 0}).has_value()) << c.name;
  }
}

}  // namespace
}  // namespace hs
