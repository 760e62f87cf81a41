/*
 * Registers the world component types and then installs the world system, unless the engine
 * already has one.
 */
#include "gameplay/GameplayWorld.h"

#include "platform/engine/Runtime.h"
#include "platform/world/WorldComponents.h"
#include "platform/world/WorldSystem.h"

namespace hs {

void ensureGameplayWorld(Runtime& runtime) {
  if (WorldSystem::of(*runtime.engine)) return;
  registerWorldComponents(runtime.types);
  WorldSystem::install(runtime);
}

}  // namespace hs
