#include "gameplay/CivilianVoice.h"

#include <algorithm>
#include <cstdint>

#include "menus/SoundManager.h"
#include "platform/engine/Engine.h"

namespace hs {

namespace {
constexpr int32_t kMaleCries = 3;
}

void playDeathCry(Engine& engine, bool female) {
  SoundManager* sm = SoundManager::instance.get();
  if (female) {
    if (sm) sm->PlayOneShotClip(sm->civilianDeadFemale);
    return;
  }
  // Always drawn, so a run without a sound manager takes the same random path as one with it.
  int32_t pick = engine.random().range(0, kMaleCries);
  if (!sm || sm->civilianDeadMale.empty()) return;
  // A scene with fewer than three male clips plays the last one it has rather than reading past.
  auto last = static_cast<int32_t>(sm->civilianDeadMale.size()) - 1;
  sm->PlayOneShotClip(sm->civilianDeadMale[static_cast<std::size_t>(std::min(pick, last))]);
}

}  // namespace hs
