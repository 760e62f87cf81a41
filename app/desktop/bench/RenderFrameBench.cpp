// The cost of a frame of about a thousand primitives with the HUD at 1280x720.
//   BM_SubmitFrame   main-thread CPU time from filling the scene to the buffer swap, which is
//                    what the game's thread pays; the rasteriser's own threads are not in it.
//   BM_FinishedFrame wall time of the same frame with glFinish, so the rasterisation is in it.
// The argument is the quality level. Runs on SDL's offscreen driver (Mesa's software
// rasteriser) unless SDL_VIDEODRIVER says otherwise.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "desktop/GlApi.h"
#include "desktop/Renderer3D.h"
#include "desktop/UiRenderer.h"
#include "desktop/Window.h"
#include "desktop/demo/DemoTown.h"
#include "platform/log/Log.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Frame {
  hs::Log log;
  hs::Window window{log};
  hs::Renderer3D renderer{log};
  hs::UiRenderer ui{log};
  hs::RenderScene town = hs::buildDemoTown(2);
  hs::RenderScene submitted;
  int badge = 0;
  bool ok = false;

  Frame() {
    hs::WindowConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.hidden = true;
    config.vsync = false;
    ok = window.open(config) && renderer.init() && ui.init();
    if (ok) badge = ui.uploadTexture(128, 128, hs::makeBadgePixels(128));
  }

  void draw(int quality) {
    renderer.setQuality(quality);
    // The game refills the scene every frame; so does this.
    submitted.camera = town.camera;
    submitted.light = town.light;
    submitted.ambient = town.ambient;
    submitted.instances.assign(town.instances.begin(), town.instances.end());
    renderer.render(submitted, kWidth, kHeight);
    ui.render(hs::buildDemoUi(kWidth, kHeight, badge), kWidth, kHeight);
    window.present();
  }
};

Frame& frame() {
  static Frame instance;
  return instance;
}

void settle(Frame& f, int quality) {
  for (int i = 0; i < 3; ++i) f.draw(quality);
  glFinish();
}

void BM_SubmitFrame(benchmark::State& state) {
  Frame& f = frame();
  if (!f.ok) {
    state.SkipWithError("no GL context");
    return;
  }
  const int quality = static_cast<int>(state.range(0));
  settle(f, quality);
  for (auto _ : state) f.draw(quality);
  glFinish();
  state.counters["instances"] = f.renderer.stats().instances;
  state.counters["drawCalls"] = f.renderer.stats().drawCalls;
}
BENCHMARK(BM_SubmitFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_FinishedFrame(benchmark::State& state) {
  Frame& f = frame();
  if (!f.ok) {
    state.SkipWithError("no GL context");
    return;
  }
  const int quality = static_cast<int>(state.range(0));
  settle(f, quality);
  for (auto _ : state) {
    f.draw(quality);
    glFinish();
  }
  state.counters["instances"] = f.renderer.stats().instances;
}
BENCHMARK(BM_FinishedFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Without a display, SDL's offscreen driver still gives a GL context; a developer who wants
  // the real GPU sets SDL_VIDEODRIVER themselves.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
