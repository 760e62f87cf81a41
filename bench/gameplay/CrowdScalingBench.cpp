// How a free mission's frame grows with its civilians: 50, 100, 200, 400 and 800 of them in the
// real gameplay scene, walking and turning away from what they see, frame after frame at 60
// frames per second (the bull stands by, so the count stays put). All sizes run in one process,
// one after another, and the end of the run prints the growth factor per doubling and from 50
// to 800 (16 times the civilians). Targets: 800 within 20 times what 50 costs, and no frame of
// the 800 over 16.6 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "GameSetup.h"
#include "gameplay/GameManager.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/PreferencesStore.h"

namespace {

using namespace hs;
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
// Long enough for the spawn to spread out and the planner's queue to settle into its rhythm.
constexpr float kWarmUpSeconds = 20.0f;

struct Figures {
  double meanMs = 0.0;
  double maxMs = 0.0;
};
std::map<int, Figures>& results() {
  static std::map<int, Figures> r;
  return r;
}

void BM_FreeMissionCrowd(benchmark::State& state) {
  const int civilians = static_cast<int>(state.range(0));
  GameOptions o;
  o.contentDir = std::filesystem::path(HS_SOURCE_DIR) / "content";
  o.echoLog = false;
  auto game = makeGame(std::move(o));
  game->prefs->setInt("Mode", 0);
  game->prefs->setInt("CurrentLevel", 20);
  game->engine->loadSceneNow("GamePlay");
  game->frames(1, kFrame);
  GameManager* manager = GameManager::instance.get();
  if (!manager) {
    state.SkipWithError("no mission controller in the gameplay scene");
    return;
  }
  manager->StartGame();  // its first five
  for (int i = 5; i < civilians; ++i) manager->InstantiateCivilians();
  game->seconds(kWarmUpSeconds, kFrame);

  double total = 0.0, worst = 0.0;
  for (auto _ : state) {
    const auto begin = Clock::now();
    game->frames(1, kFrame);
    const double took = std::chrono::duration<double>(Clock::now() - begin).count();
    state.SetIterationTime(took);
    total += took;
    worst = std::max(worst, took);
  }
  Figures& f = results()[civilians];
  f.meanMs = 1e3 * total / static_cast<double>(state.iterations());
  f.maxMs = 1e3 * worst;
  state.counters["us_per_civilian"] = 1e3 * f.meanMs / civilians;
  state.counters["max_ms"] = f.maxMs;
}
BENCHMARK(BM_FreeMissionCrowd)
    ->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800)
    ->ArgNames({"civilians"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);  // five seconds of play each, after the warm-up

void printGrowth() {
  const auto& r = results();
  if (r.size() < 2) return;
  std::printf("\ncivilians  mean ms  max ms  growth per doubling\n");
  const Figures* previous = nullptr;
  for (const auto& [n, f] : r) {
    if (previous && previous->meanMs > 0.0)
      std::printf("%9d  %7.3f  %6.2f  %.2fx\n", n, f.meanMs, f.maxMs, f.meanMs / previous->meanMs);
    else
      std::printf("%9d  %7.3f  %6.2f\n", n, f.meanMs, f.maxMs);
    previous = &f;
  }
  const auto low = r.find(50), high = r.find(800);
  if (low != r.end() && high != r.end() && low->second.meanMs > 0.0)
    std::printf("800 / 50 civilians: %.1fx the frame cost for 16x the civilians\n",
                high->second.meanMs / low->second.meanMs);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printGrowth();
  return 0;
}
