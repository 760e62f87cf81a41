// hornstorm-render-demo: draws the demo town and HUD in a window, optionally saving the last
// frame as a PNG. The way to look at the renderer without the game.

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <string>

#include "desktop/demo/DemoTown.h"
#include "desktop/Renderer3D.h"
#include "desktop/Screenshot.h"
#include "desktop/UiRenderer.h"
#include "desktop/Window.h"
#include "platform/log/Log.h"

namespace {

// The trailing %c catches leftover text: "1280x720" converts two items and passes, while
// "1280x720p" converts three and is refused. Both sides must lie in 16 to 8192, and width and
// height are written only on success.
bool parseSize(const std::string& text, int& width, int& height) {
  int w = 0;
  int h = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2) return false;
  if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
  width = w;
  height = h;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Draws the demo town and HUD with the desktop renderer."};
  int quality = 2;
  std::string screenshot;
  int frames = 0;
  std::string size = "1280x720";
  app.add_option("--quality", quality, "0 low, 1 medium, 2 high")->check(CLI::Range(0, 2));
  app.add_option("--screenshot", screenshot, "save the last frame to this PNG file");
  app.add_option("--frames", frames, "stop after this many frames (0: run until closed)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--size", size, "window size, WIDTHxHEIGHT");
  CLI11_PARSE(app, argc, argv);

  hs::Log log;
  hs::WindowConfig config;
  config.title = "Hornstorm render demo";
  if (!parseSize(size, config.width, config.height)) {
    log.error("render-demo: --size wants WIDTHxHEIGHT, e.g. 1280x720, not " + size);
    return 2;
  }
  // Without a frame limit no frame counts as the last one, so a screenshot request alone means a
  // single frame.
  if (!screenshot.empty() && frames == 0) frames = 1;

  // The window comes first: the renderers are initialised after it has opened, and locals are
  // destroyed in reverse order, so both renderers go before it.
  hs::Window window(log);
  if (!window.open(config)) return 1;
  log.info("render-demo: OpenGL renderer " + window.glRenderer());
  hs::Renderer3D renderer(log);
  hs::UiRenderer ui(log);
  if (!renderer.init() || !ui.init()) return 1;
  renderer.setQuality(quality);

  const std::vector<std::uint8_t> badge = hs::makeBadgePixels(128);
  const int badgeTexture = ui.uploadTexture(128, 128, badge);
  const hs::RenderScene scene = hs::buildDemoTown();

  bool running = true;
  int frame = 0;
  const auto start = std::chrono::steady_clock::now();
  while (running) {
    for (const hs::WindowEvent& event : window.pollEvents()) {
      if (event.type == hs::WindowEventType::Quit) running = false;
      if (event.type == hs::WindowEventType::KeyDown && event.key == "Escape") running = false;
      // The length test keeps out longer key names that merely begin with a digit; '2' minus '0'
      // then gives quality 2.
      if (event.type == hs::WindowEventType::KeyDown && event.key.size() == 1 && event.key[0] >= '0' &&
          event.key[0] <= '2') {
        renderer.setQuality(event.key[0] - '0');
      }
    }
    // Read again on each pass, so the scene, the HUD and the capture share one size within a
    // frame.
    const hs::PixelSize drawable = window.drawableSize();
    renderer.render(scene, drawable.width, drawable.height);
    // Drawn after the scene, so that the HUD lies over it.
    ui.render(hs::buildDemoUi(drawable.width, drawable.height, badgeTexture), drawable.width,
              drawable.height);
    ++frame;
    // With frames at 0 this stays false and only Quit or Escape ends the loop; with 3 it turns
    // true on the third pass, as the counter has already moved.
    const bool last = frames > 0 && frame >= frames;
    // Captured before present(), because a swap leaves the content of the back buffer undefined.
    if (last && !screenshot.empty()) {
      const hs::RgbaImage image = hs::captureFrame(log, drawable.width, drawable.height);
      if (!hs::writePng(log, screenshot, image)) return 1;
      log.info("render-demo: saved " + screenshot);
    }
    window.present();
    if (last) running = false;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Quit doesn't cut a pass short, so at least one frame has been counted before this division.
  // The time spans the whole loop, including event handling, waiting in present() and saving the
  // PNG.
  log.info("render-demo: " + std::to_string(frame) + " frames, " +
           std::to_string(renderer.stats().instances) + " instances, " +
           std::to_string(seconds / frame * 1000.0) + " ms per frame");
  return 0;
}
