/*
 * Scales the subject up from the size saved in onEnable, which onDisable puts back.
 */
#include "rewards/Pulse.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace hs {

GameObject* Pulse::subject() const { return target ? target.get() : &gameObject(); }

void Pulse::onEnable() {
  rest_ = subject()->transform().localScale();
  phase_ = 0.0f;
}

void Pulse::update() {
  phase_ += engine().time().deltaTime() * cyclesPerSecond;
  phase_ -= std::floor(phase_);
  // Goes from 1 at phase 0 to 1 + amount at phase 0.5, so 1.08 by default.
  const float swell = 1.0f + amount * 0.5f * (1.0f - std::cos(phase_ * 6.2831853f));
  subject()->transform().setLocalScale(rest_ * swell);
}

void Pulse::onDisable() { subject()->transform().setLocalScale(rest_); }

}  // namespace hs
