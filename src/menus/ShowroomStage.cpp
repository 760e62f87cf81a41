/*
 * Follows the showroom panel by polling its markers each frame: the first active one picks the
 * model, and a change of pick resets the yaw.
 */
#include "menus/ShowroomStage.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Math.h"

namespace hs {

void ShowroomStage::lateUpdate() {
  int shown = -1;
  if (BullSelection* panel = selection.get()) {
    for (std::size_t i = 0; i < panel->bulls.size() && i < models.size(); ++i) {
      if (GameObject* marker = panel->bulls[i].get(); marker && marker->activeInHierarchy()) {
        shown = static_cast<int>(i);
        break;
      }
    }
  }
  // shown_ starts at -2, which no search yields, so the first pass sets every object even when
  // nothing is shown.
  if (shown != shown_) {
    for (std::size_t i = 0; i < models.size(); ++i)
      if (GameObject* m = models[i].get()) m->setActive(static_cast<int>(i) == shown);
    if (GameObject* t = turntable.get()) t->setActive(shown >= 0);
    for (const auto& o : backdrop)
      if (GameObject* b = o.get()) b->setActive(shown < 0);
    shown_ = shown;
    yaw_ = startDegrees;
  } else if (shown >= 0) {
    // Wrapping keeps the angle small, so float steps stay accurate: 359.5 + 0.6 becomes about 0.1.
    yaw_ = std::fmod(yaw_ + degreesPerSecond * engine().time().deltaTime(), 360.0f);
  }
  if (GameObject* t = turntable.get()) t->transform().setLocalRotation(angleAxis(yaw_, Vec3(0, 1, 0)));
}

}  // namespace hs
