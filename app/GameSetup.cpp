/*
 * Builds a ready game from one set of options: makeGame() fills a Runtime, registers the component
 * kinds, installs the world and the ad network, then reads the build list and clips. __has_include
 * settles the optional modules at compile time, so a build without one skips its step. The default
 * folders are worked out separately, and makeGame() does not consult them itself.
 */
#include "GameSetup.h"

#include <cstdlib>

#include "menus/MenuComponents.h"
#include "platform/ui/ScreenLayout.h"
#include "platform/ui/UiComponents.h"

#if __has_include("platform/world/WorldComponents.h")
#include "platform/world/WorldComponents.h"
#include "platform/world/WorldSystem.h"
#define HS_HAVE_WORLD 1
#endif
#if __has_include("rewards/RewardComponents.h")
#include "rewards/RewardComponents.h"
#define HS_HAVE_REWARDS 1
#endif
#if __has_include("gameplay/GameplayComponents.h")
#include "gameplay/GameplayComponents.h"
#define HS_HAVE_GAMEPLAY 1
#endif

#if __has_include("crosspromo/CrossPromoComponents.h")
#include "crosspromo/CrossPromoComponents.h"
#define HS_HAVE_CROSSPROMO 1
#endif

#if __has_include("ads/AdsComponents.h")
#include "ads/AdsComponents.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/ads/SimulatedAdNetwork.h"
#define HS_HAVE_ADS 1
#endif

#ifndef HS_SOURCE_CONTENT_DIR
#define HS_SOURCE_CONTENT_DIR ""
#endif

namespace hs {

void registerAllComponents(ComponentTypes& types) {
  registerPlatformComponents(types);
  registerMenuComponents(types);
#ifdef HS_HAVE_WORLD
  registerWorldComponents(types);
#endif
#ifdef HS_HAVE_REWARDS
  registerRewardComponents(types);
#endif
#ifdef HS_HAVE_GAMEPLAY
  registerGameplayComponents(types);
#endif
#ifdef HS_HAVE_CROSSPROMO
  registerCrossPromoComponents(types);
#endif
#ifdef HS_HAVE_ADS
  registerAdComponents(types);
#endif
}

#ifdef HS_HAVE_ADS
namespace {
// The runtime owns the network, while the engine and the callback hold a plain pointer to it, so
// runtime.ads must not be replaced or released while the engine can still run frames.
void installAdNetwork(Runtime& runtime, AdBackend backend, uint64_t seed) {
  AdSettings settings = AdSettings::load(runtime.assets->contentDir() / "settings.json", runtime.log);
  if (backend == AdBackend::Scripted) {
    runtime.ads = std::make_shared<ScriptedAdNetwork>(runtime.log, std::move(settings));
  } else {
    auto fill = backend == AdBackend::SimulatedOff      ? SimulatedAdNetwork::Fill::Never
                : backend == AdBackend::SimulatedAlways ? SimulatedAdNetwork::Fill::Always
                                                        : SimulatedAdNetwork::Fill::Normal;
    runtime.ads = std::make_shared<SimulatedAdNetwork>(runtime.log, std::move(settings), seed, fill);
  }
  AdNetwork* network = runtime.ads.get();
  runtime.engine->setAdNetwork(network, [network](Engine& engine, float real) {
    // Events go first, so an advert they show or hide already counts in the insets of this same
    // frame.
    network->deliverPlatformEvents(engine, real);
    // The UI makes room for the advert views that show this frame, as a phone game does.
    bool banner = false, mrec = false;
    // The conditional picks which flag to set: a view of a format other than Banner counts as
    // mrec, and both flags can be true in one frame.
    for (const AdNetwork::Unit* u : network->visibleViews()) (u->format == AdFormat::Banner ? banner : mrec) = true;
    engine.setUiInsets(uiInsetsFor(engine.screenWidth(), engine.screenHeight(), banner, mrec));
  });
}
}  // namespace
#endif

std::unique_ptr<Runtime> makeGame(GameOptions options) {
  RuntimeOptions r;
  r.contentDir = options.contentDir;
  r.dataDir = options.dataDir;
  r.seed = options.seed;
  r.echoLog = options.echoLog;
  // These members are moved out of options; the plain values read further down, such as ads and
  // seed, stay usable.
  r.audioBackend = std::move(options.audioBackend);
  r.audioFactory = std::move(options.audioFactory);
  r.clock = std::move(options.clock);
  r.culture = std::move(options.culture);
  // Cross-promotion: the real network only where the program asks for it; a new game is a new run.
  r.systemNetwork = options.systemNetwork;
  r.web = options.web;
  r.decodeOffThread = options.decodeOffThread;
#ifdef HS_HAVE_CROSSPROMO
  startPromotionRun();
#endif
  auto runtime = std::make_unique<Runtime>(std::move(r));
  registerAllComponents(runtime->types);
  runtime->engine->setDeveloperMode(options.developer);
#ifdef HS_HAVE_WORLD
  WorldSystem::install(*runtime);
#endif
#ifdef HS_HAVE_ADS
  installAdNetwork(*runtime, options.ads, options.seed);
#endif
  runtime->loadBuildList();
  runtime->loadClips();
  return runtime;
}

// An empty variable counts as unset. With neither variable usable, the folder is .hornstorm in the
// working directory.
std::filesystem::path defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "hornstorm";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "hornstorm";
  return std::filesystem::current_path() / ".hornstorm";
}

// Walks up from the program's folder and stops short of the root. For /opt/game/bin/run it tries
// /opt/game/bin, /opt/game and /opt in turn, and at each level a source tree's content wins over
// an installed share folder.
std::filesystem::path defaultContentDir(const char* argv0) {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
  // Where /proc cannot be read, the start-up path stands in; if that is null too, exe stays empty
  // and the loop does not run.
  if (ec && argv0) exe = std::filesystem::absolute(argv0, ec);
  for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
    if (std::filesystem::exists(dir / "content" / "scenes" / "build.json")) return dir / "content";
    if (std::filesystem::exists(dir / "share" / "hornstorm" / "content")) return dir / "share" / "hornstorm" / "content";
  }
  return HS_SOURCE_CONTENT_DIR;
}

}  // namespace hs
