#pragma once

namespace hs {
class ComponentTypes;
// The engine's own component kinds that scene files use: UI and audio sources.
void registerPlatformComponents(ComponentTypes& types);
}  // namespace hs
