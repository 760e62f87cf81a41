#include "platform/world/ParticleSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace hs {

// Playing again restarts the burst.
void ParticleSystem::play() {
  remaining_ = std::max(duration, 0.0f);
  ++plays_;
}

void ParticleSystem::update() {
  if (remaining_ > 0.0f) remaining_ = std::max(0.0f, remaining_ - engine().time().deltaTime());
}

}  // namespace hs
