// The cost of a real mission frame on the desktop: from the engine's frame end to the buffer
// swap (extracting the scene and the UI, submitting both), at 1280 × 720 on medium quality,
// models included. The last variant waits for the frame to be drawn (glFinish), so the
// rasteriser's time is in it. Run with SDL_VIDEODRIVER=offscreen on a machine without a display.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "GameSetup.h"
#include "ModelLibrary.h"
#include "SceneExtractor.h"
#include "UiExtractor.h"
#include "desktop/GlApi.h"
#include "desktop/Renderer3D.h"
#include "desktop/UiRenderer.h"
#include "desktop/Window.h"
#include "platform/engine/Runtime.h"

namespace {

using namespace hs;

std::filesystem::path content() {
  const char* root = std::getenv("HS_SOURCE_DIR");
  return std::filesystem::path(root ? root : HS_BENCH_SOURCE_DIR) / "content";
}

void BM_MissionFrameSubmit(benchmark::State& state) {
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
  game->engine->loadSceneNow("GamePlay");
  game->frames(90);
  RenderScene scene;
  UiDrawList list;
  PixelSize size = window.drawableSize();
  // 0: the whole frame; 1: the 3D scene alone; 2: the UI alone; 3: the whole frame, drawn.
  const int part = static_cast<int>(state.range(1));
  for (auto _ : state) {
    if (part != 2) {
      extractRenderScene(*game->engine, scene, static_cast<float>(size.width) / size.height, &models);
      renderer.render(scene, size.width, size.height);
    }
    if (part != 1) {
      extractUi(*game->engine, {size.width, size.height}, list);
      ui.render(list, size.width, size.height);
    }
    window.present();
    if (part == 3) glFinish();
  }
  state.counters["instances"] = static_cast<double>(scene.instances.size());
  state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
  state.counters["drawCalls"] = renderer.stats().drawCalls;
}
BENCHMARK(BM_MissionFrameSubmit)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({1, 2})
    ->ArgNames({"quality", "part"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MissionFrameSubmit)->Args({1, 3})->ArgNames({"quality", "part"})->Unit(benchmark::kMillisecond)->UseRealTime();

// Our own share of it: walking the scene and the UI into the renderers' lists.
void BM_MissionFrameExtract(benchmark::State& state) {
  GameOptions o;
  o.contentDir = content();
  o.echoLog = false;
  auto game = makeGame(std::move(o));
  game->engine->loadSceneNow("GamePlay");
  game->frames(90);
  RenderScene scene;
  UiDrawList list;
  for (auto _ : state) {
    extractRenderScene(*game->engine, scene);
    extractUi(*game->engine, {1280, 720}, list);
    benchmark::DoNotOptimize(list.commands.data());
  }
}
BENCHMARK(BM_MissionFrameExtract)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
