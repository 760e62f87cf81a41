#pragma once

namespace hs {
class ComponentTypes;
// The menu and scaffolding components scene files can name.
void registerMenuComponents(ComponentTypes& types);
}  // namespace hs
