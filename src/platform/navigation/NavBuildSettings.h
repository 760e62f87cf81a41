#pragma once
// What a navigation surface is built from: static triangles, the size of the agents that walk
// on it, and where builds are cached.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/math/Math.h"

namespace hs {

struct NavBox {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
};

// Triangle soup, Y up: walkable ground and the obstacles standing on it alike. Recast sorts out
// which faces can be walked on from their slope.
struct NavGeometry {
  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  // Volumes that are solid inside. Recast only sees surfaces, so the ground enclosed by a
  // building's walls would otherwise become a walkable room nobody can enter. Their roofs stay.
  std::vector<NavBox> solids;

  // Appends an axis-aligned box (all six faces) and marks it solid: the usual building.
  void addBox(Vec3 minCorner, Vec3 maxCorner);
  // Appends a flat rectangle at height y, facing up.
  void addFloor(float minX, float minZ, float maxX, float maxZ, float y = 0.0f);
};

// Defaults suit human-sized agents. Cell sizes trade build time against how closely the surface
// follows walls: half the radius across and half that again upwards is the usual choice.
struct NavBuildSettings {
  float agentRadius = 0.4f;
  float agentHeight = 1.8f;
  float maxClimb = 0.4f;        // highest step an agent walks up
  float maxSlopeDegrees = 45.0f;
  float cellSize = 0.2f;
  float cellHeight = 0.1f;
  float maxEdgeLength = 12.0f;  // long border edges are split so paths hug walls evenly
  float maxEdgeError = 1.3f;    // in cells
  float minRegionSize = 8.0f;   // in cells (side of a square); smaller islands are dropped
  float mergeRegionSize = 20.0f;
};

// Every build that did not come from the cache is saved there, however quick it was: reading
// the file back is still several times quicker, and a scene load should be as short as it can.
struct NavCacheOptions {
  std::filesystem::path folder;  // empty: never cache
};

}  // namespace hs
