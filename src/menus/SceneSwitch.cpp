/*
 * Loads scene 1 when the delay set in start() ends.
 */
#include "menus/SceneSwitch.h"

#include "platform/engine/Engine.h"

namespace hs {

void SceneSwitch::Switch() { engine().loadScene(1); }

}  // namespace hs
