#pragma once
// The gameplay scene needs the physical world (bodies, contacts, the walkable surface and its
// agents). Programs and tests that play it call this once before loading a scene; it does nothing
// when the runtime already has its world.

namespace hs {

class Runtime;

void ensureGameplayWorld(Runtime& runtime);

}  // namespace hs
