#include "platform/engine/Input.h"

#include <algorithm>

namespace hs {

namespace {

Vec2 cutToLength1(Vec2 v) {
  const float length = glm::length(v);
  return length > 1.0f ? v / length : v;
}

// A source that cut its own value to length 1 may be a rounding over it: that value stays as it
// was, so the source steers by exactly what it computed.
Vec2 cutDriven(Vec2 v) {
  const float length = glm::length(v);
  return length > 1.0f + 1e-5f ? v / length : v;
}

}  // namespace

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

void Input::setStickSource(StickSource source) {
  stickSource_ = source;
  driven_ = Vec2(0.0f);
}

void Input::driveStick(Vec2 axis) { driven_ = cutDriven(axis); }

Vec2 Input::stickAxis() const {
  if (stickSource_ == StickSource::Autopilot) return driven_;
  return cutToLength1({axis("Horizontal"), axis("Vertical")});
}

void Input::pointerDown(int pointerId, int button, Vec2 screen) {
  queued_.push_back({Change::Down, pointerId, button, screen});
}

void Input::pointerMove(int pointerId, Vec2 screen) { queued_.push_back({Change::Move, pointerId, 0, screen}); }

void Input::pointerUp(int pointerId, int button, Vec2 screen) {
  queued_.push_back({Change::Up, pointerId, button, screen});
}

void Input::deliverPointers() {
  // The sink may feed more pointers in (a test, say): those wait for the next frame.
  std::vector<PointerChange> changes;
  changes.swap(queued_);
  for (const PointerChange& c : changes) {
    switch (c.change) {
      case Change::Down: pointers_[c.pointerId] = Pointer{c.button, c.screen, c.screen}; break;
      case Change::Move:
        if (auto it = pointers_.find(c.pointerId); it != pointers_.end()) it->second.position = c.screen;
        break;
      case Change::Up: pointers_.erase(c.pointerId); break;
    }
    if (!sink_) continue;
    switch (c.change) {
      case Change::Down: sink_->down(c.pointerId, c.button, c.screen); break;
      case Change::Move: sink_->move(c.pointerId, c.screen); break;
      case Change::Up: sink_->up(c.pointerId, c.button, c.screen); break;
    }
  }
}

}  // namespace hs
