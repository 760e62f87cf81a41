#include "platform/engine/Input.h"

#include <algorithm>

namespace hs {

void Input::setKey(std::string_view key, bool down) {
  std::string k(key);
  if (down) {
    if (held_.insert(k).second) wentDown_.insert(k);
  } else {
    held_.erase(k);
  }
}

float Input::axis(std::string_view axis) const {
  auto it = axes_.find(std::string(axis));
  if (it != axes_.end() && it->second != 0.0f) return it->second;
  float v = 0.0f;
  if (axis == "Horizontal") {
    if (key("right") || key("d")) v += 1.0f;
    if (key("left") || key("a")) v -= 1.0f;
  } else if (axis == "Vertical") {
    if (key("up") || key("w")) v += 1.0f;
    if (key("down") || key("s")) v -= 1.0f;
  }
  return std::clamp(v, -1.0f, 1.0f);
}

}  // namespace hs
