#include "platform/world/CharacterController.h"

#include "platform/engine/GameObject.h"
#include "platform/world/WorldSystem.h"
#include "platform/world/internal/BodyBook.h"
#include "platform/world/internal/MoverBook.h"

namespace hs {

int32_t CharacterController::move(const Vec3& delta) {
  WorldSystem* w = WorldSystem::of(engine());
  if (!w || !isActiveAndEnabled()) {
    // Nothing to meet: the move happens in full.
    transform().translate(delta);
    grounded_ = false;
    return kNone;
  }
  w->bodies().flush();  // scenery that woke since the last step is there to meet
  const int32_t flags = w->movers().move(*this, delta);
  grounded_ = (flags & kBelow) != 0;
  return flags;
}

void CharacterController::onEnable() {
  if (WorldSystem* w = WorldSystem::of(engine())) w->movers().add(*this);
}

void CharacterController::onDisable() {
  if (WorldSystem* w = WorldSystem::of(engine())) w->movers().remove(*this);
  grounded_ = false;
}

void CharacterController::onDestroy() { onDisable(); }

}  // namespace hs
