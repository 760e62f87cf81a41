#pragma once
// Everything an engine needs, owned in one place: the log, the preferences store, audio, content,
// the component types and the build list. The program makes one; every test makes its own.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSystem.h"
#include "platform/clock/Culture.h"
#include "platform/clock/SupportedClock.h"
#include "platform/clock/WallClock.h"
#include "platform/engine/Assets.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PhysicsBridge.h"
#include "platform/engine/SceneList.h"
#include "platform/log/Log.h"
#include "platform/net/NetworkReachability.h"
#include "platform/image/PictureDecoder.h"
#include "platform/web/WebClient.h"
#include "platform/prefs/PreferencesStore.h"

namespace hs {

class AdNetwork;

struct RuntimeOptions {
  std::filesystem::path contentDir;
  // Where the preferences store lives; empty keeps it in memory.
  std::filesystem::path dataDir;
  uint64_t seed = 1;
  std::unique_ptr<AudioBackend> audioBackend;  // silent when empty
  // Makes the back-end once the runtime's log exists (a device back-end logs what it finds).
  std::function<std::unique_ptr<AudioBackend>(Log&)> audioFactory;
  bool echoLog = true;
  // Wall clock and culture: the system clock and the environment's culture when empty. Shared,
  // so that a program restarting the game (scenarios) keeps one clock and one culture.
  std::shared_ptr<WallClock> clock;
  std::shared_ptr<Culture> culture;
  // Cross-promotion: whether the network state comes from the system's interfaces (the real
  // program) or starts as "no network" (tests and scenarios, which turn it on themselves), and
  // the web client's limits.
  bool systemNetwork = false;
  WebOptions web;
  // Downloaded pictures decode on a thread of their own (the windowed game, so that none holds a
  // frame up) or inside the platform-events step (everything that must play the same frames
  // every time: tests, scenarios, screenshots, headless runs).
  bool decodeOffThread = false;
};

class Runtime {
public:
  explicit Runtime(RuntimeOptions options);
  ~Runtime();

  // Reads content/scenes/build.json: [{"index": 0, "name": "Splash", "file": "Splash.json"}, ...]
  bool loadBuildList();
  // The same for a parsed list; `source` names it in messages. Bad entries are logged and left out.
  bool readBuildList(const nlohmann::json& list, const std::string& source);
  // The game's clips into the assets: the ones the build rendered, or a designer's own from
  // the data folder's "clips" (see ClipLibrary).
  void loadClips();

  // Runs frames of a fixed length: the deterministic way tests and scenarios move time.
  void frames(int count, float frameSeconds = 1.0f / 60.0f);
  // Does nothing when the frames cannot be counted (see frameCount).
  void seconds(float gameSeconds, float frameSeconds = 1.0f / 60.0f);
  // The frames of `frameSeconds` that cover `gameSeconds`; none when either is not finite, the
  // frame is not longer than zero, or the count would not fit in an int.
  static std::optional<int32_t> frameCount(float gameSeconds, float frameSeconds);

  Log log;
  std::unique_ptr<PreferencesStore> prefs;
  std::unique_ptr<AudioSystem> audio;
  std::unique_ptr<Assets> assets;
  ComponentTypes types;
  SceneList scenes;
  std::unique_ptr<Engine> engine;
  // The simulation the engine steps, when the program installs one (the world layer does, so
  // that the engine itself never depends on it). Goes before the engine does.
  std::unique_ptr<PhysicsBridge> physics;
  std::filesystem::path dataDir;
  // Wall clock and culture; the engine reads the clock through `supportedClock`.
  std::shared_ptr<WallClock> clock;
  std::shared_ptr<Culture> culture;
  std::unique_ptr<SupportedClock> supportedClock;
  // Cross-promotion: web requests go out only while the network switch says there is a network.
  SystemReachability systemNetwork;
  std::unique_ptr<NetworkSwitch> network;
  std::unique_ptr<WebClient> web;
  std::unique_ptr<PictureDecoder> pictures;

  // The ad network the engine delivers events from; the program installs its back-end (shared,
  // so the engine layer needs no more of it than its interface). It outlives every scene, as the
  // network's own state does.
  std::shared_ptr<AdNetwork> ads;
};

}  // namespace hs
