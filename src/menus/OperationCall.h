#pragma once
// Calls of bindable operations by name, for components whose classes live in folders the menus
// must not depend on (the advert placements and the ad controller): the menus hold them as plain
// component references and ask for the operation the scene data would bind.

#include <string_view>

#include "platform/engine/Schema.h"

namespace hs {

class Component;
class Engine;

// False when there is no target; a target without that operation is a wiring fault and logs a
// warning.
bool callOperation(Component* target, std::string_view operation, const OpArg& arg = {});

// The first live component on an active object of the kind registered under this name; null
// when no such kind is registered or none is alive.
Component* findLiveComponent(const Engine& engine, std::string_view typeName);

}  // namespace hs
