// The racing scene at full tilt:
// - a whole race (countdown to the results panel, about 75 game seconds) played headless with
//   the autopilot boosting after every gate, at 60 frames per second from the scene load on; the
//   target is at least 200 times faster than real time, as for a mission;
// - one frame of a race in progress: four runners' agents on their lanes, the boost gates'
//   triggers and spinning tokens, the minimap and the speed readout;
// - loading the scene with its walkable surface, built from scratch and read from the cache.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "GameSetup.h"
#include "gameplay/Autopilot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/world/WorldSystem.h"

namespace {

using namespace hs;
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRaceFrameLimit = 60 * 240;

std::unique_ptr<Runtime> makeQuietGame(std::filesystem::path dataDir = {}) {
  GameOptions o;
  o.contentDir = std::filesystem::path(HS_SOURCE_DIR) / "content";
  o.dataDir = std::move(dataDir);
  o.echoLog = false;
  auto game = makeGame(std::move(o));
  game->prefs->setInt("firstTime", 1);  // a returning player: no tutorial stopping the clock
  return game;
}

std::filesystem::path benchFolder(const char* what) {
  auto dir = std::filesystem::temp_directory_path() / ("hs-racing-bench-" + std::string(what) + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  return dir;
}

bool resultsShown(Engine& engine) {
  GameObject* panel = engine.findByPath("Canvas/ResultsPanel");
  return panel && panel->activeInHierarchy();
}

// With cached:1 the walkable surface comes from the navigation cache, as from a player's second
// race on; with cached:0 every load builds it.
void BM_RaceWithAutopilot(benchmark::State& state) {
  const bool cached = state.range(0) != 0;
  const std::filesystem::path dir = cached ? benchFolder("race") : std::filesystem::path();
  auto game = makeQuietGame(dir);
  if (cached) {
    game->engine->loadSceneNow("RacingMode");
    if (WorldSystem* world = WorldSystem::of(*game->engine)) world->navSurface();  // writes the cache
  }
  game->engine->input().setStickSource(StickSource::Autopilot);
  double gameSeconds = 0.0, realSeconds = 0.0;
  for (auto _ : state) {
    auto begin = Clock::now();
    game->engine->loadSceneNow("RacingMode");
    int frames = 0;
    while (!resultsShown(*game->engine) && frames < kRaceFrameLimit) {
      game->frames(1, kFrame);
      ++frames;
    }
    auto took = std::chrono::duration<double>(Clock::now() - begin).count();
    if (frames >= kRaceFrameLimit) state.SkipWithError("the race did not finish");
    state.SetIterationTime(took);
    realSeconds += took;
    gameSeconds += frames * static_cast<double>(kFrame);
  }
  state.counters["x_realtime"] = gameSeconds / realSeconds;
  state.counters["race_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
  game.reset();
  if (cached) std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RaceWithAutopilot)
    ->Arg(0)->Arg(1)->ArgNames({"cached"})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Frames from 5 s in, well inside the race for the 1500 measured.
void BM_RaceFrame(benchmark::State& state) {
  auto game = makeQuietGame();
  game->engine->loadSceneNow("RacingMode");
  game->seconds(5.0f, kFrame);
  for (auto _ : state) game->frames(1, kFrame);
  if (resultsShown(*game->engine)) state.SkipWithError("the race ended while being measured");
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond)->Iterations(1500);

// The walkable surface is built when something first needs it; here that is part of the load.
void BM_LoadRacingMode(benchmark::State& state) {
  const bool cached = state.range(0) != 0;
  const std::filesystem::path dir = cached ? benchFolder("load") : std::filesystem::path();
  auto game = makeQuietGame(dir);
  auto load = [&] {
    game->engine->loadSceneNow("RacingMode");
    WorldSystem* world = WorldSystem::of(*game->engine);
    return world && world->navSurface();
  };
  if (cached) load();  // writes the cache
  for (auto _ : state)
    if (!load()) state.SkipWithError("the scene has no walkable surface");
  game.reset();
  if (cached) std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadRacingMode)->Arg(0)->Arg(1)->ArgNames({"cached"})->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
