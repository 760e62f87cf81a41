/*
 * Builds a fresh Runtime for each test and wraps its engine, store, manager and sound record in
 * short calls. The choices go into the store first and the scene is loaded after, because the
 * scene's manager takes them from there. Time moves only through frames() and seconds(), in steps
 * of 1/60 s. The joystick vector and GameManager::instance are statics, so they are not tied to
 * one fixture's lifetime.
 */
#pragma once
// The real game content with the world installed, the store in memory and silent audio, and the
// few steps every gameplay test takes: choose a mission, load the scene, press start.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameSetup.h"
#include "gameplay/Autopilot.h"
#include "gameplay/GameManager.h"
#include "gameplay/VirtualJoystick.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Text.h"

namespace hs::test {

// Without HS_SOURCE_DIR the content is looked for under the working directory.
inline std::filesystem::path gameContentDir() {
  const char* root = std::getenv("HS_SOURCE_DIR");
  return std::filesystem::path(root ? root : ".") / "content";
}

struct GameplayFixture {
  // With a data folder, the preferences live in a file there; without one, in memory.
  explicit GameplayFixture(std::filesystem::path dataDir = {}) {
    GameOptions o;
    o.contentDir = gameContentDir();
    o.dataDir = std::move(dataDir);
    o.echoLog = false;
    game = makeGame(std::move(o));
    VirtualJoystick::inputVector = Vec3(0.0f);
  }
  // Cleared at both ends, so a test that ends while steering cannot move the bull of the next one.
  ~GameplayFixture() { VirtualJoystick::inputVector = Vec3(0.0f); }

  Runtime& rt() { return *game; }
  Engine& engine() { return *game->engine; }
  PreferencesStore& prefs() { return *game->prefs; }
  // Valid only once GamePlay is loaded. Ask again after each load instead of keeping the
  // reference.
  GameManager& manager() { return *GameManager::instance; }

  // Stores the choices as the menus would and loads the scene.
  void play(int mode, int level, int bull = 0, int coins = 0) {
    prefs().setInt("Mode", mode);
    prefs().setInt("CurrentLevel", level);
    prefs().setInt("CurrentVehicle", bull);
    prefs().setInt("Coins", coins);
    engine().loadSceneNow("GamePlay");
  }
  void freeMission(int coins = 0) { play(0, 20, 0, coins); }
  void challenge(int level, int coins = 0) { play(1, level, 0, coins); }

  // A missing object or Text gives a string naming the path, so a failed comparison tells which
  // lookup went wrong.
  std::string text(const std::string& path) {
    GameObject* o = engine().findByPath(path);
    Text* t = o ? o->getComponent<Text>() : nullptr;
    return t ? t->text : std::string("<no text at " + path + ">");
  }
  // A path that finds nothing counts as inactive.
  bool active(const std::string& path) {
    GameObject* o = engine().findByPath(path);
    return o && o->activeInHierarchy();
  }
  // Counts every start since the runtime was made, across scene loads. The cast holds only while
  // the game runs on the silent backend.
  int played(const std::string& clip) {
    auto& silent = static_cast<SilentAudioBackend&>(game->audio->backend());
    int n = 0;
    for (const auto& v : silent.started()) n += v.clip == clip;
    return n;
  }
  void seconds(float s) { game->seconds(s, 1.0f / 60.0f); }
  void frames(int n) { game->frames(n, 1.0f / 60.0f); }

  std::unique_ptr<Runtime> game;
};

// These must follow the object names in the scene content.
inline constexpr const char* kTimer = "Canvas/GameplayPanel/TimerBox/TimerText";
inline constexpr const char* kKills = "Canvas/GameplayPanel/KillsBox/KillsText";
inline constexpr const char* kCoins = "Canvas/GameplayPanel/CoinsBox/CoinsText";
inline constexpr const char* kInstruction = "Canvas/InstructionsPanel/Card/InstructionText";
inline constexpr const char* kFailTitle = "Canvas/MissionFailPanel/Card/Title";
inline constexpr const char* kCompleteEarned = "Canvas/MissionCompletePanel/Card/CoinsEarnedText";
inline constexpr const char* kCompleteTotal = "Canvas/MissionCompletePanel/Card/TotalCoinsText";
inline constexpr const char* kFailEarned = "Canvas/MissionFailPanel/Card/CoinsEarnedText";
inline constexpr const char* kFailTotal = "Canvas/MissionFailPanel/Card/TotalCoinsText";

}  // namespace hs::test
