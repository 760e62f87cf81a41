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
#include "platform/engine/Assets.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PhysicsBridge.h"
#include "platform/engine/SceneList.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferencesStore.h"

namespace hs {

struct RuntimeOptions {
  std::filesystem::path contentDir;
  // Where the preferences store lives; empty keeps it in memory.
  std::filesystem::path dataDir;
  uint64_t seed = 1;
  std::unique_ptr<AudioBackend> audioBackend;  // silent when empty
  // Makes the back-end once the runtime's log exists (a device back-end logs what it finds).
  std::function<std::unique_ptr<AudioBackend>(Log&)> audioFactory;
  bool echoLog = true;
};

class Runtime {
public:
  explicit Runtime(RuntimeOptions options);
  ~Runtime();

  // Reads content/scenes/build.json: [{"index": 0, "name": "Splash", "file": "Splash.json"}, ...]
  bool loadBuildList();
  // The same for a parsed list; `source` names it in messages. Bad entries are logged and left out.
  bool readBuildList(const nlohmann::json& list, const std::string& source);
  // The game's clips into the assets: from the data folder (written there on first start), or
  // synthesised in memory when there is none.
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
};

}  // namespace hs
