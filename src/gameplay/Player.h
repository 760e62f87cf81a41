#pragma once
// A keyboard test mover: runs along its own forward axis on the "Vertical" axis and turns about
// its own up axis on the "Horizontal" axis.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class Player : public Component {
public:
  static constexpr std::string_view kTypeName = "Player";
  float moveSpeed = 20.0f;
  float rotationSpeed = 30.0f;

  static void describe(Schema<Player>& s) {
    s.field("moveSpeed", &Player::moveSpeed);
    s.field("rotationSpeed", &Player::rotationSpeed);
  }

  void update() override;
};

}  // namespace hs
