/*
 * Scales both axis inputs by frame time, so moving and turning speeds do not depend on the frame
 * rate.
 */
#include "gameplay/Player.h"

#include "platform/engine/Engine.h"

namespace hs {

void Player::update() {
  Engine& e = engine();
  const float dt = e.time().deltaTime();
  transform().translate(transform().forward() * (moveSpeed * e.input().axis("Vertical") * dt));
  transform().rotate({0.0f, rotationSpeed * e.input().axis("Horizontal") * dt, 0.0f});
}

}  // namespace hs
