/*
 * Enters a collider in the world's body book on enable, takes it out on disable or destroy, and
 * looks up the body it belongs to.
 */
#include "platform/world/Collider.h"

#include "platform/engine/GameObject.h"
#include "platform/world/Rigidbody.h"
#include "platform/world/WorldSystem.h"
#include "platform/world/internal/BodyBook.h"

namespace hs {

Rigidbody* Collider::attachedRigidbody() const {
  // The search starts at the collider's own object; a disabled body is passed over, so an enabled
  // one higher up can still be found.
  for (GameObject* o = &gameObject(); o; o = o->parent()) {
    for (Rigidbody* b : o->getComponents<Rigidbody>())
      if (b->isActiveAndEnabled()) return b;
  }
  return nullptr;
}

const std::string& Collider::tag() const { return gameObject().tag(); }

void Collider::onEnable() {
  if (WorldSystem* w = WorldSystem::of(engine())) w->bodies().addCollider(*this);
}

void Collider::onDisable() {
  if (WorldSystem* w = WorldSystem::of(engine())) w->bodies().removeCollider(*this);
}

void Collider::onDestroy() { onDisable(); }

}  // namespace hs
