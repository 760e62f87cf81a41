// A town-sized surface: 200 x 200 units of ground with 60 buildings on a street grid.
// - how long building its navigation mesh takes (which decides whether caching pays), and how
//   long reading it back from the cache takes;
// - one crowd update for 200 civilians wandering between random points at 0.02 s steps, through
//   NavCrowd and, for the floor, through a bare dtCrowd steering the same agents on the same
//   mesh with its own path following. The target is NavCrowd within 1.5x of the floor.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "platform/log/Log.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavSurface.h"
#include "platform/navigation/internal/SurfaceImpl.h"

namespace {

namespace fs = std::filesystem;
using namespace hs;

constexpr int kAgents = 200;
constexpr float kDt = 0.02f;
constexpr float kWarmUpSeconds = 5.0f;

NavGeometry town() {
  NavGeometry g;
  g.addFloor(-100.0f, -100.0f, 100.0f, 100.0f);
  std::mt19937 rng(20240615u);
  std::uniform_real_distribution<float> size(8.0f, 16.0f), height(5.0f, 15.0f), unit(0.0f, 1.0f);
  // An 8 x 8 grid of 25-unit blocks; four stay open as squares.
  int placed = 0;
  for (int i = 0; i < 64 && placed < 60; ++i) {
    if (i == 9 || i == 22 || i == 45 || i == 54) continue;
    const float cx = -100.0f + 12.5f + 25.0f * static_cast<float>(i % 8);
    const float cz = -100.0f + 12.5f + 25.0f * static_cast<float>(i / 8);
    const float w = size(rng), d = size(rng), h = height(rng);
    const float slackX = (25.0f - 5.0f - w) * 0.5f, slackZ = (25.0f - 5.0f - d) * 0.5f;
    const float ox = (unit(rng) * 2.0f - 1.0f) * slackX, oz = (unit(rng) * 2.0f - 1.0f) * slackZ;
    g.addBox({cx + ox - w / 2, 0.0f, cz + oz - d / 2}, {cx + ox + w / 2, h, cz + oz + d / 2});
    ++placed;
  }
  return g;
}

Log& quietLog() {
  static Log log = [] {
    Log l;
    l.setEcho(false);
    l.setCapture(false);
    return l;
  }();
  return log;
}

const NavSurface& townSurface() {
  static const NavSurface surface = NavSurface::build(town(), NavBuildSettings{}, quietLog());
  return surface;
}

// Street points every wanderer can reach, drawn once so both crowds walk the same errands.
const std::vector<Vec3>& errands() {
  static const std::vector<Vec3> points = [] {
    const NavSurface& s = townSurface();
    std::mt19937 rng(7u);
    std::uniform_real_distribution<float> coord(-95.0f, 95.0f);
    const std::optional<Vec3> hub = s.findNearest({-100.0f + 25.0f * 1.5f, 0.0f, -100.0f + 25.0f * 1.5f}, {13, 4, 13});
    std::vector<Vec3> out;
    while (hub && out.size() < 1024) {
      const std::optional<Vec3> p = s.findNearest({coord(rng), 0.0f, coord(rng)}, {0.5f, 2.0f, 0.5f});
      if (p && !s.findPath(*hub, *p).empty()) out.push_back(*p);
    }
    return out;
  }();
  return points;
}

void BM_BuildTown(benchmark::State& state) {
  const NavGeometry g = town();
  for (auto _ : state) {
    NavSurface s = NavSurface::build(g, NavBuildSettings{}, quietLog());
    if (s.empty()) state.SkipWithError("town did not build");
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_BuildTown)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadTownFromCache(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "hs-nav-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const NavGeometry g = town();
  const NavCacheOptions cache{pattern};
  NavSurface::build(g, NavBuildSettings{}, quietLog(), cache);
  for (auto _ : state) {
    NavSurface s = NavSurface::build(g, NavBuildSettings{}, quietLog(), cache);
    if (s.origin() != NavSurface::Origin::Cache) state.SkipWithError("not read from the cache");
    benchmark::DoNotOptimize(s);
  }
  std::error_code ec;
  fs::remove_all(pattern, ec);
}
BENCHMARK(BM_LoadTownFromCache)->Unit(benchmark::kMillisecond);

// Civilians as gameplay drives them: every frame, a new errand once within 1 unit of the last,
// and the destination set again (which must cost next to nothing when it has not changed).
void BM_NavCrowdUpdate(benchmark::State& state) {
  const std::vector<Vec3>& points = errands();
  NavCrowd crowd(townSurface(), quietLog(), NavCrowdSettings{kAgents, 1.0f});
  std::mt19937 rng(99u);
  std::uniform_int_distribution<std::size_t> pick(0, points.size() - 1);
  std::vector<AgentId> ids;
  std::vector<Vec3> goals;
  for (int i = 0; i < kAgents; ++i) {
    ids.push_back(crowd.addAgent(points[pick(rng)]));
    goals.push_back(points[pick(rng)]);
  }
  std::int64_t errandsDone = 0;
  auto frame = [&] {
    for (int i = 0; i < kAgents; ++i) {
      if (crowd.remainingDistance(ids[i]) < 1.0f) {
        goals[i] = points[pick(rng)];
        ++errandsDone;
      }
      crowd.setDestination(ids[i], goals[i]);
    }
    crowd.update(kDt);
  };
  for (int i = 0; i < static_cast<int>(kWarmUpSeconds / kDt); ++i) frame();
  errandsDone = 0;
  for (auto _ : state) frame();
  // Errands finished per simulated second: both crowds should be doing comparable work.
  state.counters["errands/s"] =
      static_cast<double>(errandsDone) / (static_cast<double>(state.iterations()) * kDt);
}
BENCHMARK(BM_NavCrowdUpdate)->Unit(benchmark::kMicrosecond);

struct CrowdFree {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// The floor: dtCrowd doing its own path following, with the same agents, avoidance settings
// and errands; arrival is judged on the straight distance it offers cheaply.
void BM_BareDetourCrowdUpdate(benchmark::State& state) {
  const std::vector<Vec3>& points = errands();
  dtNavMesh* mesh = townSurface().impl()->mesh;
  std::unique_ptr<dtCrowd, CrowdFree> crowd(dtAllocCrowd());
  crowd->init(kAgents, 1.0f, mesh);
  dtObstacleAvoidanceParams avoid;
  std::memcpy(&avoid, crowd->getObstacleAvoidanceParams(0), sizeof avoid);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  crowd->setObstacleAvoidanceParams(0, &avoid);
  const dtNavMeshQuery* query = crowd->getNavMeshQuery();
  const dtQueryFilter* filter = crowd->getFilter(0);
  const float* ext = crowd->getQueryHalfExtents();

  dtCrowdAgentParams params;
  std::memset(&params, 0, sizeof params);
  const AgentParams defaults;
  params.radius = defaults.radius;
  params.height = defaults.height;
  params.maxAcceleration = defaults.acceleration;
  params.maxSpeed = defaults.speed;
  params.collisionQueryRange = defaults.radius * 12.0f;
  params.pathOptimizationRange = defaults.radius * 30.0f;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       DT_CROWD_OBSTACLE_AVOIDANCE;

  std::mt19937 rng(99u);
  std::uniform_int_distribution<std::size_t> pick(0, points.size() - 1);
  std::vector<Vec3> goals(kAgents);
  auto sendTo = [&](int idx, Vec3 p) {
    dtPolyRef ref = 0;
    float nearest[3];
    query->findNearestPoly(&p.x, ext, filter, &ref, nearest);
    crowd->requestMoveTarget(idx, ref, nearest);
    goals[static_cast<std::size_t>(idx)] = p;
  };
  for (int i = 0; i < kAgents; ++i) {
    const Vec3 start = points[pick(rng)];
    crowd->addAgent(&start.x, &params);
  }
  for (int i = 0; i < kAgents; ++i) sendTo(i, points[pick(rng)]);
  std::int64_t errandsDone = 0;
  auto frame = [&] {
    for (int i = 0; i < kAgents; ++i)
      if (dtVdist2D(crowd->getAgent(i)->npos, &goals[static_cast<std::size_t>(i)].x) < 1.0f) {
        sendTo(i, points[pick(rng)]);
        ++errandsDone;
      }
    crowd->update(kDt, nullptr);
  };
  for (int i = 0; i < static_cast<int>(kWarmUpSeconds / kDt); ++i) frame();
  errandsDone = 0;
  for (auto _ : state) frame();
  state.counters["errands/s"] =
      static_cast<double>(errandsDone) / (static_cast<double>(state.iterations()) * kDt);
}
BENCHMARK(BM_BareDetourCrowdUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
