#pragma once

namespace hs {
class ComponentTypes;
// The gameplay components scene files can name.
void registerGameplayComponents(ComponentTypes& types);
}  // namespace hs
