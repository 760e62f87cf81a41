/*
 * Keeps free missions playing unattended: begin() gives the stick to the autopilot and selects the
 * free level, and frame() then starts and replays missions by timers it keeps between calls.
 */
#include "AutoplayDemo.h"

#include "platform/engine/Runtime.h"

#if __has_include("gameplay/GameManager.h")
#include "gameplay/GameManager.h"
#include "menus/PrefKeys.h"
#include "platform/prefs/PreferencesStore.h"
#define HS_HAVE_MISSION 1
#endif

namespace hs {

void AutoplayDemo::begin(Runtime& game) {
  game.engine->input().setStickSource(StickSource::Autopilot);
#ifdef HS_HAVE_MISSION
  game.prefs->transaction([&] {
    game.prefs->setInt(keys::Mode, 0);
    game.prefs->setInt(keys::CurrentLevel, keys::kFreeModeLevel);
  });
#endif
}

void AutoplayDemo::frame(Engine& engine) {
#ifdef HS_HAVE_MISSION
  GameManager* manager = GameManager::instance.get();
  if (!manager) return;
  // Comparing load counts rather than scene names lets a reload of the same scene start the
  // one-second wait afresh.
  if (engine.sceneLoads() != load_) {
    load_ = engine.sceneLoads();
    sceneTime_ = 0.0;
    started_ = false;
  }
  sceneTime_ += engine.time().deltaTime();
  if (!started_ && sceneTime_ >= 1.0) {
    started_ = true;
    manager->StartGame();
  } else if (manager->gameOver() && (overFor_ += engine.time().deltaTime()) >= 6.0) {
    overFor_ = 0.0;
    manager->Restart();
  }
#else
  (void)engine;
#endif
}

}  // namespace hs
