#pragma once
// A pointer (mouse or finger) event as the UI delivers it.

#include "platform/math/Math.h"

namespace hs {

struct PointerEvent {
  Vec2 position{0.0f};       // screen pixels, origin bottom-left
  Vec2 pressPosition{0.0f};  // where the pointer went down
  Vec2 delta{0.0f};
  int pointerId = 0;
  int button = 0;  // 0 is the primary button or the first finger
};

}  // namespace hs
