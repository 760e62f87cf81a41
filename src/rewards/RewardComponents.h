#pragma once

namespace hs {
class ComponentTypes;
// The reward components scene files can name.
void registerRewardComponents(ComponentTypes& types);
}  // namespace hs
