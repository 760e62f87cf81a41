#include "platform/world/Animator.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

namespace hs {

float Animator::getFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::getBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

int Animator::triggerCount(const std::string& name) const {
  auto it = triggers_.find(name);
  return it == triggers_.end() ? 0 : it->second;
}

bool Animator::consumeTrigger(const std::string& name) {
  auto it = triggers_.find(name);
  if (it == triggers_.end()) return false;
  triggers_.erase(it);
  return true;
}

void Animator::update() { stateTime_ += engine().time().deltaTime(); }

bool Animation::play(const std::string& clip) {
  if (std::find(clips.begin(), clips.end(), clip) == clips.end()) {
    engine().log().warning("Animation on '" + gameObject().name() + "' has no clip named '" + clip + "'");
    return false;
  }
  playing_ = clip;
  return true;
}

}  // namespace hs
