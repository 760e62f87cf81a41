#pragma once

namespace hs {
class ComponentTypes;
// The world's component kinds that scene files use: bodies, colliders, agents, animation,
// particles, renderers, cameras, lights and the minimap.
void registerWorldComponents(ComponentTypes& types);
}  // namespace hs
