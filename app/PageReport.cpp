#include "PageReport.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#if __has_include("gameplay/GameManager.h")
#include "gameplay/CharacterControl.h"
#include "gameplay/GameManager.h"
#include "platform/world/Animator.h"
#define HS_HAVE_MISSION 1
#endif

namespace hs {

void PageReport::frame() {
#if defined(__EMSCRIPTEN__) && defined(HS_HAVE_MISSION)
  GameManager* manager = GameManager::instance.get();
  CharacterControl* bull = manager ? manager->bullControl() : nullptr;
  if (!bull) {
    EM_ASM({ Module.hsBull = null; });
    return;
  }
  const Vec3 at = bull->transform().position();
  // The "attack" trigger is never consumed: its count is every attack since the bull woke, the
  // button's and the kills' alike.
  Animator* animator = bull->animator.get();
  const int attacks = animator ? animator->triggerCount("attack") : 0;
  // What the bull takes from the on-screen stick this frame (backing already scaled down).
  EM_ASM({ Module.hsBull = ({x: $0, y: $1, z: $2, attacks: $3, turn: $4, forward: $5}); }, at.x, at.y, at.z, attacks,
         bull->turnInput, bull->forwardInput);
#endif
}

}  // namespace hs
