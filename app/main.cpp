// hornstorm: the game's program. A window when the desktop front-end is built in and a display
// is there; headless otherwise; a scenario with --script.

#include <CLI/CLI.hpp>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstdint>
#include <iostream>
#include <limits>
#include <thread>

#include "GameSetup.h"
#include "HeadlessRunner.h"
#include "ScenarioRunner.h"
#include "platform/clock/SettableClock.h"
#include "platform/log/NumberText.h"
#include "platform/prefs/DataFolderLock.h"
#include "scenario/ScenarioArgs.h"
#ifdef HS_HAVE_WINDOW
#include "DesktopGame.h"
#include "ScenarioAdverts.h"
#endif

#ifndef HS_VERSION
#define HS_VERSION "0.0.0"
#endif

namespace {
volatile std::sig_atomic_t interrupted = 0;
void onSignal(int) { interrupted = 1; }

// The value as an error message quotes it: a flag's value can be any length.
std::string shortened(const std::string& text) { return text.size() > 40 ? text.substr(0, 40) + "…" : text; }

// Every 64-bit seed and nothing else: left to itself the parser would wrap "-1" round to the
// largest seed and read one past the range as the largest, so two different inputs would
// silently play the same game.
const CLI::Validator kSeedRange(
    [](std::string& text) -> std::string {
      uint64_t value = 0;
      const char* end = text.data() + text.size();
      auto [stop, error] = std::from_chars(text.data(), end, value);
      if (text.empty() || error != std::errc() || stop != end)
        return "Value " + shortened(text) + " not in range 0 to " + std::to_string(std::numeric_limits<uint64_t>::max());
      return {};
    },
    "UINT64");

// A length of time: NaN would never be reached (a screenshot that never comes), and a negative
// or infinite one means nothing.
const CLI::Validator kSeconds(
    [](std::string& text) -> std::string {
      double value = 0.0;
      if (!hs::readNumber(text, value) || !std::isfinite(value) || value < 0.0 ||
          value > std::numeric_limits<float>::max())
        return "Value " + shortened(text) + " is not a finite number of seconds, 0 or more";
      return {};
    },
    "SECONDS");

// A window size as WIDTHxHEIGHT, each side 64 to 16384 pixels.
bool parseSize(const std::string& text, int& width, int& height) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [stopW, errorW] = std::from_chars(begin, begin + x, width);
  auto [stopH, errorH] = std::from_chars(begin + x + 1, end, height);
  return errorW == std::errc() && errorH == std::errc() && stopW == begin + x && stopH == end && x > 0 &&
         width >= 64 && width <= 16384 && height >= 64 && height <= 16384;
}

const CLI::Validator kSize(
    [](std::string& text) -> std::string {
      int w = 0, h = 0;
      if (!parseSize(text, w, h)) return "Value " + shortened(text) + " is not a size such as 1024x768 (64 to 16384 a side)";
      return {};
    },
    "WIDTHxHEIGHT");

// A press for a screenshot run: SECONDS:PATH, the button at PATH pressed at that game time.
const CLI::Validator kTimedPress(
    [](std::string& text) -> std::string {
      auto colon = text.find(':');
      double value = 0.0;
      if (colon != std::string::npos) {
        if (hs::readNumber(std::string_view(text).substr(0, colon), value) && std::isfinite(value) && value >= 0.0 &&
            colon + 1 < text.size())
          return {};
      }
      return "Value " + shortened(text) + " is not SECONDS:PATH, e.g. 2:Canvas/MainPanel/PlayButton";
    },
    "SECONDS:PATH");

// The screenshot's game time: a run steps 1/60 s a frame, and takes a frame count a scenario
// could take (32 bits), so the shot always comes.
const CLI::Validator kScreenshotSeconds(
    [](std::string& text) -> std::string {
      std::string refused = kSeconds(text);
      if (!refused.empty()) return refused;
      double seconds = 0.0;
      hs::readNumber(text, seconds);
      int32_t frames = 0;
      if (!hs::scenarioFrameCount(seconds, 1.0 / 60.0, frames))
        return "Value " + shortened(text) + " is more frames than a run can take at 1/60 s a frame";
      return {};
    },
    "SECONDS");
}  // namespace

int main(int argc, char** argv) {
  [[maybe_unused]] const auto processStart = std::chrono::steady_clock::now();
  CLI::App app{"Hornstorm: steer a bull through a town and knock the civilians down head first."};
  bool headless = false, autoplay = false, hasWindow = false, version = false, debugKeys = false;
  std::string script, dataDir, contentDir;
  uint64_t seed = 1;
  double duration = 0.0;
  app.add_flag("--headless", headless, "Run the scenes in real time without a window");
  app.add_flag("--autoplay", autoplay, "Let the bull's autopilot play (in the window, or headless: a free mission, level 1 and a race)");
  app.add_option("--script", script, "Run a scenario file at a fixed frame time and exit")->check(CLI::ExistingFile);
  app.add_option("--seed", seed, "Seed of every random source")->check(kSeedRange);
  app.add_option("--data-dir", dataDir, "Folder for the preferences and generated clips");
  app.add_option("--content-dir", contentDir, "Folder of the scenes and templates")->check(CLI::ExistingDirectory);
  app.add_option("--duration", duration, "Stop a headless run after this many seconds (0: until quit)")
      ->check(kSeconds);
  app.add_flag("--debug-keys", debugKeys, "Enable the debug keys P and O in a mission");
  app.add_flag("--has-window", hasWindow, "Exit 0 when a window can be opened here");
  std::string screenshot, startScene;
  float screenshotAt = 2.0f;
  int quality = -1;
  bool fullscreen = false;
  app.add_option("--screenshot", screenshot, "Render until --at game seconds, write this PNG and exit");
  app.add_option("--at", screenshotAt, "Game time of the screenshot, in seconds")->check(kScreenshotSeconds);
  app.add_option("--quality", quality, "Force a rendering quality level (0 low, 1 medium, 2 high)")
      ->check(CLI::Range(0, 2));
  app.add_option("--scene", startScene, "Start in this scene instead of the splash screen");
  app.add_flag("--fullscreen", fullscreen, "Open the window full screen");
  std::string size = "1280x720";
  app.add_option("--size", size, "Size of the window and the screenshot, e.g. 1024x768 (4:3) or 1680x720 (21:9)")
      ->check(kSize)
      ->capture_default_str();
  std::vector<std::string> presses;
  app.add_option("--press", presses,
                 "Press the button at PATH at SECONDS of game time, before a screenshot (repeatable, in order; "
                 "PATH advert-close closes the full-screen advert up)")
      ->check(kTimedPress);
  bool developer = false;
  app.add_flag("--dev", developer, "Developer mode: the settings show the advert test screen's button");
  bool gles = false;
  app.add_flag("--gles", gles, "Render through OpenGL ES 3.0, as the phone build does");
  int fps = -1;
  app.add_option("--fps", fps,
                 "Frames per second at most, without vsync (0: unlimited, for measurements; "
                 "default: vsync, or the display's refresh rate)")
      ->check(CLI::NonNegativeNumber);
  bool firstFrame = false;
  app.add_flag("--first-frame", firstFrame, "Present one frame, print how long start-up took and exit");
  std::string ads = "on";
  app.add_option("--ads", ads, "Simulated adverts: on (normal fill), off (every load fails, no fill), always (every load fills at once)")
      ->check(CLI::IsMember({"on", "off", "always"}));
  std::string advert;
  app.add_option("--advert", advert, "In the window, put a full-screen advert up as soon as one is loaded (for demos and screenshots)")
      ->check(CLI::IsMember({"interstitial", "rewarded"}));
  app.add_flag("--version", version, "Print the version and exit");
  std::string localeName;
  app.add_option("--locale", localeName, "Culture of dates and times, e.g. de-DE (default: LC_ALL, LC_TIME, LANG)");
  CLI11_PARSE(app, argc, argv);

  if (version) {
    std::cout << "hornstorm " << HS_VERSION << "\n";
    return 0;
  }
#ifdef HS_HAVE_WINDOW
  if (hasWindow) return hs::desktopAvailable() ? 0 : 1;
#else
  if (hasWindow) return 1;  // the window front-end is not part of this build
#endif

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  hs::GameOptions options;
  options.contentDir = contentDir.empty() ? hs::defaultContentDir(argv[0]) : std::filesystem::path(contentDir);
  options.dataDir = dataDir.empty() ? hs::defaultDataDir() : std::filesystem::path(dataDir);
  // The autopilot's demo keeps its coins and unlocks out of the player's own progress unless a
  // data folder is named.
  if (autoplay && dataDir.empty() && script.empty()) options.dataDir.clear();
  options.seed = seed;
  options.developer = developer;
  if (!localeName.empty() && !hs::Culture::known(localeName))
    std::cerr << "hornstorm: unknown locale '" << localeName << "'; using " << hs::Culture::kFallback << "\n";
  options.culture = std::make_shared<hs::Culture>(localeName.empty() ? hs::Culture::fromEnvironment() : localeName);
  // Cross-promotion: the real program asks the system whether there is a network; scenarios
  // start without one and turn it on themselves.
  options.systemNetwork = true;
  options.ads = ads == "off" ? hs::AdBackend::SimulatedOff : ads == "always" ? hs::AdBackend::SimulatedAlways
                                                                             : hs::AdBackend::Simulated;
  // Held until the program ends; a second copy on the same folder stops here instead of
  // interleaving its writes with ours.
  std::unique_ptr<hs::DataFolderLock> dataLock;
  if (!options.dataDir.empty()) {
    hs::DataFolderLock::Taken taken = hs::DataFolderLock::take(options.dataDir);
    if (taken.outcome == hs::DataFolderLock::Outcome::HeldElsewhere) {
      std::cerr << "hornstorm: " << taken.refusal << "\n";
      return 1;
    }
    dataLock = std::move(taken.lock);
  }
  if (!script.empty()) {
    // Scenarios decide what time it is; the clock and culture live on across restarts.
    auto scenarioClock = std::make_shared<hs::SettableClock>();
    hs::ScenarioRunner runner(
        [&] {
          hs::GameOptions again;
          again.contentDir = options.contentDir;
          again.dataDir = options.dataDir;
          again.seed = options.seed;
          again.developer = options.developer;
          again.clock = scenarioClock;
          again.culture = options.culture;
          again.ads = hs::AdBackend::Scripted;  // a scenario decides every advert's outcome
          return hs::makeGame(std::move(again));
        },
        std::cout, std::cerr);
#ifdef HS_HAVE_WINDOW
    runner.setWindow(hs::scenarioAdverts());
#endif
#ifdef __EMSCRIPTEN__
    // The page has no exit status: the browser tests read this line instead.
    const int scenarioStatus = runner.runFile(script);
    std::cout << "scenario exit status " << scenarioStatus << std::endl;
    return scenarioStatus;
#else
    return runner.runFile(script);
#endif
  }
#ifdef HS_HAVE_WINDOW
  if (!headless) {
    hs::DesktopOptions desktop;
    desktop.fullscreen = fullscreen;
    parseSize(size, desktop.width, desktop.height);
    for (const std::string& press : presses) {
      auto colon = press.find(':');
      desktop.presses.push_back({std::stof(press.substr(0, colon)), press.substr(colon + 1)});
    }
    desktop.startScene = startScene;
    desktop.quality = quality;
    desktop.screenshot = screenshot;
    desktop.screenshotAt = screenshotAt;
    desktop.hidden = !screenshot.empty();
    desktop.debugKeys = debugKeys;
    desktop.exitAfterFirstFrame = firstFrame;
    desktop.autoplay = autoplay;
    desktop.gles = gles;
#ifdef __EMSCRIPTEN__
    desktop.gles = true;  // WebGL 2 is OpenGL ES 3.0
#endif
    desktop.advert = advert;
    desktop.fps = fps;
    desktop.stop = [] { return interrupted != 0; };
    hs::GameOptions windowed;
    windowed.contentDir = options.contentDir;
    windowed.dataDir = options.dataDir;
    windowed.seed = options.seed;
    windowed.developer = options.developer;
    windowed.culture = options.culture;
    // A screenshot shows the shipped promotion, never what a server happens to send.
    windowed.systemNetwork = screenshot.empty();
    // The player's game never waits for a picture; a screenshot shows the same one every time.
    windowed.decodeOffThread = screenshot.empty();
    windowed.ads = options.ads;
    int status = hs::runDesktop(std::move(windowed), desktop);
    if (firstFrame && status == 0) {
      auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
      std::cout << "first frame presented after " << ms << " ms\n";
    }
#ifdef __EMSCRIPTEN__
    // A page without WebGL 2 has said so already; a blocking headless loop would hang it.
    return status;
#endif
    if (status != 2) return status;
    std::cerr << "hornstorm: no window here; playing headless instead\n";
  }
#endif
  auto game = hs::makeGame(std::move(options));

  hs::HeadlessRunner runner(*game, std::cout);
  runner.setAutoplay(autoplay);
  return runner.run(duration, [] { return interrupted != 0; });
}
