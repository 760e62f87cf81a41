// The cost of a real mission frame on the desktop at 1280 × 720: the game's own frame (the
// simulation with its civilians) and drawing it, from the scene extraction to the buffer swap.
// Measured mid-mission, in two crowds:
// - busy: a free mission the autopilot has played for a minute, as many civilians as it has then
//   (some walking, some knocked down), the bull still charging;
// - 200 civilians walking about, the bull standing by.
// Each frame reports its wall time, the main thread's CPU time, and the whole process's CPU time
// (every thread: the software renderer draws on several), with the models drawn. Each frame
// waits until it is drawn: an offscreen window's swap does not, and the rasteriser's work of one
// frame would otherwise land in a later one, or after the measurement. Targets on medium, busy:
// main thread ≤ 4 ms of CPU; wall time ≤ 16.6 ms with the software renderer on 4 threads, as a
// modest laptop without a GPU has (and as the window asks for when LP_NUM_THREADS is not set):
//
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=4 build/release/bench/frontend/hs_frontend_bench

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "GameSetup.h"
#include "ModelLibrary.h"
#include "SceneExtractor.h"
#include "UiExtractor.h"
#include "desktop/GlApi.h"
#include "desktop/Renderer3D.h"
#include "desktop/UiRenderer.h"
#include "desktop/Window.h"
#include "gameplay/Autopilot.h"
#include "gameplay/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/PreferencesStore.h"

namespace {

using namespace hs;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBusy = 0;  // crowd argument: whatever a free mission has a minute in

std::filesystem::path content() {
  const char* root = std::getenv("HS_SOURCE_DIR");
  return std::filesystem::path(root ? root : HS_BENCH_SOURCE_DIR) / "content";
}

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto seconds = [](const timeval& v) { return static_cast<double>(v.tv_sec) + 1e-6 * static_cast<double>(v.tv_usec); };
  return seconds(u.ru_utime) + seconds(u.ru_stime);
}

// A free mission, mid-way, with the crowd asked for.
void playInto(Runtime& game, int crowd) {
  game.prefs->setInt("Mode", 0);
  game.prefs->setInt("CurrentLevel", 20);
  game.engine->loadSceneNow("GamePlay");
  game.frames(1, kFrame);
  GameManager* manager = GameManager::instance.get();
  if (!manager) return;
  manager->StartGame();
  if (crowd == kBusy) {
    game.engine->input().setStickSource(StickSource::Autopilot);
    game.seconds(60.0f, kFrame);
  } else {
    for (int i = GameManager::kCiviliansAtStart; i < crowd; ++i) manager->InstantiateCivilians();
    game.seconds(10.0f, kFrame);
  }
}

void BM_MissionFrame(benchmark::State& state) {
  GameOptions o;
  o.contentDir = content();
  o.echoLog = false;
  auto game = makeGame(std::move(o));
  Window window(game->log);
  WindowConfig config;
  config.hidden = true;
  config.vsync = false;
  if (!window.open(config)) {
    state.SkipWithError("no GL context (set SDL_VIDEODRIVER=offscreen)");
    return;
  }
  Renderer3D renderer(game->log);
  renderer.init();
  renderer.setQuality(static_cast<int>(state.range(0)));
  UiRenderer ui(game->log);
  ui.init();
  ModelLibrary models(content() / "models", game->log);
  playInto(*game, static_cast<int>(state.range(1)));
  if (!GameManager::instance) {
    state.SkipWithError("no mission controller in the gameplay scene");
    return;
  }
  const PixelSize size = window.drawableSize();
  RenderScene scene;
  UiDrawList list;
  auto frame = [&] {
    game->frames(1, kFrame);
    extractRenderScene(*game->engine, scene, static_cast<float>(size.width) / size.height, &models);
    renderer.render(scene, size.width, size.height);
    extractUi(*game->engine, {size.width, size.height}, list);
    if (!std::getenv("HS_X_NOUI")) ui.render(list, size.width, size.height);
    window.present();
    glFinish();  // the frame's rasterisation belongs to this frame
  };
  for (int i = 0; i < 10; ++i) frame();  // the renderer's first uses of this crowd's meshes

  using Clock = std::chrono::steady_clock;
  const double mainBefore = threadCpuSeconds(), processBefore = processCpuSeconds();
  const auto wallBefore = Clock::now();
  for (auto _ : state) frame();
  const double frames = static_cast<double>(state.iterations());
  const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();
  state.counters["wall_ms"] = 1e3 * wall / frames;
  state.counters["main_cpu_ms"] = 1e3 * (threadCpuSeconds() - mainBefore) / frames;
  state.counters["process_cpu_ms"] = 1e3 * (processCpuSeconds() - processBefore) / frames;
  state.counters["civilians"] = static_cast<double>(game->engine->findAllWithTag("Human").size());
  state.counters["instances"] = static_cast<double>(scene.instances.size());
  state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
  state.counters["drawCalls"] = renderer.stats().drawCalls;
  const char* lp = std::getenv("LP_NUM_THREADS");
  // The window sets the game's own count when the environment did not; 0: the driver's choice.
  state.counters["lp_threads"] = lp ? std::atof(lp) : 0.0;
}
BENCHMARK(BM_MissionFrame)
    ->Args({1, kBusy})
    ->Args({1, 200})
    ->ArgNames({"quality", "civilians"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(300);  // five seconds of play

// Our own share of drawing it: walking the scene and the UI into the renderers' lists.
void BM_MissionFrameExtract(benchmark::State& state) {
  GameOptions o;
  o.contentDir = content();
  o.echoLog = false;
  auto game = makeGame(std::move(o));
  ModelLibrary models(content() / "models", game->log);
  playInto(*game, static_cast<int>(state.range(0)));
  RenderScene scene;
  UiDrawList list;
  for (auto _ : state) {
    extractRenderScene(*game->engine, scene, 16.0f / 9.0f, &models);
    extractUi(*game->engine, {1280, 720}, list);
    benchmark::DoNotOptimize(list.commands.data());
  }
}
BENCHMARK(BM_MissionFrameExtract)->Arg(kBusy)->Arg(200)->ArgNames({"civilians"})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
