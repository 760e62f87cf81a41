#pragma once
// The town both benchmarks simulate: 200 x 200 units of walkable ground, 60 buildings on a street
// grid, 200 civilians (upright dynamic capsules carried by their agents, as the game makes them)
// running errands between street points, and one bull (a trunk with a head) running in circles.

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "platform/math/Math.h"
#include "platform/navigation/NavBuildSettings.h"
#include "platform/navigation/NavSurface.h"

namespace town {

using hs::Vec3;

constexpr int kCivilians = 200;
constexpr int kBuildings = 60;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;
constexpr float kCivilianRadius = 0.3f;
constexpr float kCivilianHeight = 1.8f;
constexpr float kCivilianMass = 6.0f;  // dynamic, upright: as the game's civilians
constexpr float kArrived = 1.0f;  // within this of its errand, a civilian takes the next one
constexpr float kBullMass = 500.0f;
const Vec3 kBullStart{0.0f, 0.61f, -3.0f};
const Vec3 kBullTrunk{1.2f, 1.2f, 2.4f};
const Vec3 kBullHead{0.7f, 0.7f, 0.7f};
const Vec3 kBullHeadAt{0.0f, 0.3f, 1.5f};

struct Building {
  Vec3 min;
  Vec3 max;
};

// An 8 x 8 grid of 25-unit blocks; four stay open as squares.
inline std::vector<Building> buildings() {
  std::vector<Building> out;
  std::mt19937 rng(20240615u);
  std::uniform_real_distribution<float> size(8.0f, 16.0f), height(5.0f, 15.0f), unit(0.0f, 1.0f);
  for (int i = 0; i < 64 && static_cast<int>(out.size()) < kBuildings; ++i) {
    if (i == 9 || i == 22 || i == 45 || i == 54) continue;
    const float cx = -87.5f + 25.0f * static_cast<float>(i % 8);
    const float cz = -87.5f + 25.0f * static_cast<float>(i / 8);
    const float w = size(rng), d = size(rng), h = height(rng);
    const float ox = (unit(rng) * 2.0f - 1.0f) * (20.0f - w) * 0.5f;
    const float oz = (unit(rng) * 2.0f - 1.0f) * (20.0f - d) * 0.5f;
    out.push_back({{cx + ox - w / 2, 0.0f, cz + oz - d / 2}, {cx + ox + w / 2, h, cz + oz + d / 2}});
  }
  return out;
}

inline hs::NavGeometry geometry() {
  hs::NavGeometry g;
  g.addFloor(-100.0f, -100.0f, 100.0f, 100.0f, 0.0f);
  for (const Building& b : buildings()) g.addBox(b.min, b.max);
  return g;
}

// Street points every civilian can reach, on the surface.
inline std::vector<Vec3> errands(const hs::NavSurface& s) {
  std::mt19937 rng(7u);
  std::uniform_real_distribution<float> coord(-95.0f, 95.0f);
  const auto hub = s.findNearest({-62.5f, 0.0f, -62.5f}, {13, 4, 13});
  std::vector<Vec3> out;
  for (int tries = 0; hub && out.size() < 512 && tries < 20000; ++tries) {
    const auto p = s.findNearest({coord(rng), 0.0f, coord(rng)}, {0.5f, 2.0f, 0.5f});
    if (p && !s.findPath(*hub, *p).empty()) out.push_back(*p);
  }
  return out;
}

// Where civilian i starts, and its n-th errand: the same in both towns.
inline std::size_t startOf(int i, std::size_t points) { return (static_cast<std::size_t>(i) * 37u) % points; }
inline std::size_t errandOf(int i, int n, std::size_t points) {
  return (static_cast<std::size_t>(i) * 101u + static_cast<std::size_t>(n) * 211u + 5u) % points;
}

// The bull's heading turns steadily while it runs at 12 units per second.
inline Vec3 bullVelocity(int step) {
  const float h = 0.02f * static_cast<float>(step);
  return {12.0f * std::sin(h), 0.0f, 12.0f * std::cos(h)};
}

}  // namespace town
