#pragma once
// Key states and named axes as the platform reports them. "Went down" holds for the frame in
// which the key was pressed.

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace hs {

class Input {
public:
  void setKey(std::string_view key, bool down);
  bool key(std::string_view key) const { return held_.count(std::string(key)) > 0; }
  bool keyDown(std::string_view key) const { return wentDown_.count(std::string(key)) > 0; }

  // "Horizontal" and "Vertical" come from the arrow keys and WASD unless set directly.
  void setAxis(std::string_view axis, float value) { axes_[std::string(axis)] = value; }
  float axis(std::string_view axis) const;

  // Called by the engine at the end of each frame.
  void endFrame() { wentDown_.clear(); }

private:
  std::unordered_set<std::string> held_;
  std::unordered_set<std::string> wentDown_;
  std::unordered_map<std::string, float> axes_;
};

}  // namespace hs
