#pragma once
// The hit area of a UI element; while disabled, pointers pass through it.

#include "platform/engine/Component.h"

namespace hs {

class Collider2D : public Component {
public:
  static constexpr std::string_view kTypeName = "Collider2D";
};

}  // namespace hs
