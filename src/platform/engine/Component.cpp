/*
 * Forwards a component's requests to its object's engine. Routines and delayed calls go to the
 * scheduler under this component's handle, by which stopAllRoutines and cancelInvoke later drop
 * them together. setEnabled tells the engine of a change only where the component is awake and its
 * object active.
 */
#include "platform/engine/Component.h"

#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

namespace hs {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

bool Component::isActiveAndEnabled() const { return enabled_ && awoken_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  if (enabled) {
    enabled_ = true;
    if (awoken_ && owner_->activeInHierarchy()) engine().enableComponent(*this);
  } else {
    // Read before enabled_ is cleared, as isActiveAndEnabled would be false afterwards and the
    // engine would not be told.
    bool wasLive = isActiveAndEnabled();
    enabled_ = false;
    // Disabling a component leaves its routines running; only its object going away stops them.
    if (wasLive) engine().disableComponent(*this, false);
  }
}

uint64_t Component::startRoutineErased(RoutineFrame frame) {
  if (!owner_->activeInHierarchy()) {
    engine().log().warning("Routine couldn't be started because the game object '" + logValue(owner_->name()) +
                           "' is inactive!");
    // startRoutine has released the frame to this call, so a refused routine is destroyed here;
    // the 0 then gives the caller a handle without state.
    if (frame.handle) frame.handle.destroy();
    return 0;
  }
  return engine().scheduler().start(frame, handle());
}

void Component::stopRoutine(const RoutineHandleBase& routine) {
  if (routine) engine().scheduler().stop(routine.id());
}

void Component::stopAllRoutines() { engine().scheduler().stopAll(handle()); }

void Component::invoke(std::string_view operation, float seconds) {
  const OpInfo* op = type_ ? type_->schema.findOp(operation) : nullptr;
  if (!op) {
    engine().log().error("Trying to Invoke method: " + type_->name + "." + logValue(operation) +
                         " couldn't be called.");
    return;
  }
  // The delayed call asks this reference for the component when it runs, and does nothing if get
  // gives null.
  Ref<Component> self(this);
  engine().scheduler().delay(
      handle(),
      [self, op] {
        if (Component* c = self.get()) op->call(*c, OpArg{});
      },
      seconds);
}

void Component::cancelInvoke() { engine().scheduler().cancelDelays(handle()); }

}  // namespace hs
