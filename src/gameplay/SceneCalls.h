#pragma once
// Small reaches out of a gameplay component: operations of components whose classes live in
// folders gameplay must not depend on (the ad controller, the medium-rectangle loader), called by
// the operation name the scene data would bind; and one-shot sounds of the sound manager.

#include <string_view>

#include "platform/audio/AudioClip.h"

namespace hs {

class Component;
class Engine;
class SoundManager;

// False when there is no target or it lacks the operation (the latter logs a warning).
bool requestOperation(Component* target, std::string_view operation);

// The first live component on an active object of the kind registered under this name.
Component* findComponentNamed(const Engine& engine, std::string_view typeName);

// Plays one of the sound manager's clips; nothing when no sound manager is alive.
void playSound(ClipRef SoundManager::*clip);

}  // namespace hs
