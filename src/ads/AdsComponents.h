#pragma once

namespace hs {
class ComponentTypes;
// The advert components scene files can name.
void registerAdComponents(ComponentTypes& types);
}  // namespace hs
