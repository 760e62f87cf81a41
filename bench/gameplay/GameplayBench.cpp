// The gameplay scene at full tilt:
// - a whole free mission (91 game seconds from start to the time-out) played headless by the
//   autopilot at 60 frames per second, from the scene load on; the target is at least 200 times
//   faster than real time;
// - loading the "GamePlay" scene with its walkable surface, built from scratch and read back from
//   the navigation cache; the target is under 150 ms.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "GameSetup.h"
#include "gameplay/Autopilot.h"
#include "gameplay/GameManager.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/world/WorldSystem.h"

namespace {

using namespace hs;
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

std::filesystem::path contentDir() { return std::filesystem::path(HS_SOURCE_DIR) / "content"; }

std::unique_ptr<Runtime> makeQuietGame(std::filesystem::path dataDir = {}) {
  GameOptions o;
  o.contentDir = contentDir();
  o.dataDir = std::move(dataDir);
  o.echoLog = false;
  return makeGame(std::move(o));
}

std::filesystem::path benchFolder(const char* what) {
  auto dir = std::filesystem::temp_directory_path() / ("hs-gameplay-bench-" + std::string(what) + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  return dir;
}

// With cached:1 the walkable surface comes from the navigation cache, as it does for a player from
// the second mission on; with cached:0 every load builds it.
void BM_FreeMissionWithAutopilot(benchmark::State& state) {
  const bool cached = state.range(0) != 0;
  const std::filesystem::path dir = cached ? benchFolder("mission") : std::filesystem::path();
  auto game = makeQuietGame(dir);
  if (cached) {
    game->engine->loadSceneNow("GamePlay");
    if (WorldSystem* world = WorldSystem::of(*game->engine)) world->navSurface();  // writes the cache
  }
  double gameSeconds = 0.0, realSeconds = 0.0;
  int64_t coins = 0;
  for (auto _ : state) {
    game->prefs->setInt("Mode", 0);
    game->prefs->setInt("CurrentLevel", 20);
    game->prefs->setInt("Coins", 0);
    auto begin = Clock::now();
    game->engine->loadSceneNow("GamePlay");
    game->frames(1, kFrame);
    GameManager::instance->StartGame();
    game->engine->input().setStickSource(StickSource::Autopilot);
    int frames = 0;
    while (GameManager::instance && !GameManager::instance->gameOver() && frames < 60 * 120) {
      game->frames(1, kFrame);
      ++frames;
    }
    auto took = std::chrono::duration<double>(Clock::now() - begin).count();
    state.SetIterationTime(took);
    realSeconds += took;
    gameSeconds += (frames + 1) * static_cast<double>(kFrame);
    coins += game->prefs->getInt("Coins");
  }
  state.counters["x_realtime"] = gameSeconds / realSeconds;
  state.counters["coins"] = benchmark::Counter(static_cast<double>(coins), benchmark::Counter::kAvgIterations);
  game.reset();
  if (cached) std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FreeMissionWithAutopilot)
    ->Arg(0)->Arg(1)->ArgNames({"cached"})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The walkable surface is built when something first needs it; here that is part of the load.
bool loadWithSurface(Runtime& game) {
  game.engine->loadSceneNow("GamePlay");
  WorldSystem* world = WorldSystem::of(*game.engine);
  return world && world->navSurface();
}

void BM_LoadGamePlay(benchmark::State& state) {
  const bool cached = state.range(0) != 0;
  const std::filesystem::path dir = cached ? benchFolder("load") : std::filesystem::path();
  auto game = makeQuietGame(dir);
  game->prefs->setInt("Mode", 1);
  game->prefs->setInt("CurrentLevel", 0);
  if (cached) loadWithSurface(*game);  // writes the cache
  for (auto _ : state) {
    if (!loadWithSurface(*game)) state.SkipWithError("the scene has no walkable surface");
  }
  game.reset();
  if (cached) std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadGamePlay)->Arg(0)->Arg(1)->ArgNames({"cached"})->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
