#pragma once
// The gameplay load the physics step must carry: a town floor with 60 buildings, 200
// civilians walking by velocity and one bull running in circles. Both worlds of the benchmark
// are laid out from these functions so that they simulate the same thing.

#include <cmath>

namespace crowd {

constexpr int kCivilians = 200;
constexpr int kBuildings = 60;
constexpr float kStep = 0.02f;

constexpr float kFloorHalf = 100.0f;     // the floor's top face is at y = 0
constexpr float kCivilianRadius = 0.3f;
constexpr float kCivilianHeight = 1.8f;  // end to end; the body sits at the capsule's centre
constexpr float kBullMass = 500.0f;

struct V3 {
  float x, y, z;
};

inline V3 buildingCentre(int i) {
  return {-54.0f + 12.0f * static_cast<float>(i % 10), 2.0f,
          -30.0f + 12.0f * static_cast<float>(i / 10)};
}
inline V3 buildingHalf(int i) {
  return {1.5f + 0.5f * static_cast<float>(i % 3), 2.0f, 1.5f + 0.5f * static_cast<float>(i % 2)};
}

inline V3 civilianStart(int i) {
  return {-57.0f + 6.0f * static_cast<float>(i % 20), 0.5f * kCivilianHeight + 0.01f,
          -33.0f + 6.0f * static_cast<float>(i / 20)};
}

// Each civilian strolls at 1.5 units per second on a heading that sways, so the crowd mills
// about the town (bumping into buildings and each other) without leaving it.
inline V3 civilianWalk(int i, int step) {
  const float heading = 0.7f * static_cast<float>(i) + 2.0f * std::sin(0.01f * static_cast<float>(step));
  return {1.5f * std::sin(heading), 0.0f, 1.5f * std::cos(heading)};
}

constexpr V3 kBullStart{0.0f, 0.61f, -3.0f};
constexpr V3 kBullTrunkHalf{0.6f, 0.6f, 1.2f};
constexpr V3 kBullHeadHalf{0.35f, 0.35f, 0.35f};
constexpr V3 kBullHeadCentre{0.0f, 0.3f, 1.5f};

// The bull's heading turns steadily (radians about the vertical) while it runs at 12 u/s.
inline float bullHeading(int step) { return 0.02f * static_cast<float>(step); }
inline V3 bullVelocity(int step) {
  const float h = bullHeading(step);
  return {12.0f * std::sin(h), 0.0f, 12.0f * std::cos(h)};
}

}  // namespace crowd
