#include "menus/LevelSelection.h"

#include <algorithm>

#include "menus/PrefKeys.h"
#include "menus/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PreferencesStore.h"

namespace hs {

void LevelSelection::describe(Schema<LevelSelection>& s) {
  s.field("bullSelectionPanel", &LevelSelection::bullSelectionPanel);
  s.field("loadingPanel", &LevelSelection::loadingPanel);
  s.field("levelButtons", &LevelSelection::levelButtons);
  s.op("CheckUnlockLevels", &LevelSelection::CheckUnlockLevels);
  s.op("SelectLevel", &LevelSelection::SelectLevel);
  s.op("OpenDelayFun", &LevelSelection::OpenDelayFun);
  s.op("Back", &LevelSelection::Back);
}

void LevelSelection::onEnable() { CheckUnlockLevels(); }

void LevelSelection::CheckUnlockLevels() {
  // The gameplay scene has levels 0 to 14 only: a damaged store must not open a level past them.
  int32_t unlocked = std::min<int32_t>(engine().prefs().getInt(keys::LevelsUnlocked, 0), keys::kLastLevel);
  for (std::size_t i = 0; i < levelButtons.size(); ++i)
    if (Button* b = levelButtons[i].get()) b->interactable = static_cast<int32_t>(i) <= unlocked;
  startRoutine(ButtonsAnim());
}

// Grows past full size, shrinks back and settles; the sums are repeated float additions, so the
// buttons come to rest at 0.90000009 rather than at a round 0.9.
Routine<> LevelSelection::ButtonsAnim() {
  float s = 0.0f;
  for (int i = 0; i < 12; ++i) {
    co_await wait;
    scaleButtons(s);
    s += kStep;
  }
  for (int i = 0; i < 4; ++i) {
    co_await wait;
    scaleButtons(s);
    s -= kStep;
  }
  for (int i = 0; i < 2; ++i) {
    co_await wait;
    scaleButtons(s);
    s += kStep;
  }
}

void LevelSelection::scaleButtons(float s) {
  for (const Ref<Button>& b : levelButtons)
    if (b) b->transform().setLocalScale(Vec3(s, s, s));
}

void LevelSelection::SelectLevel(int32_t level) {
  if (loadingPanel) loadingPanel->setActive(true);
  engine().prefs().setInt(keys::CurrentLevel, level);
  SoundManager::click();
  invoke("OpenDelayFun", kLoadDelay);
}

void LevelSelection::OpenDelayFun() { engine().loadSceneAsync(2); }

void LevelSelection::Back() {
  if (bullSelectionPanel) bullSelectionPanel->setActive(true);
  gameObject().setActive(false);
  SoundManager::click();
}

}  // namespace hs
