/*
 * Accumulated time picks a curve value, which scales the yaw added on each update.
 */
#include "gameplay/Rotator.h"

#include "platform/engine/Engine.h"

namespace hs {

void Rotator::update() {
  time += engine().time().deltaTime();
  const float k = curve.evaluate(time);
  transform().setEulerAngles({0.0f, transform().eulerAngles().y + k * speed, 0.0f});
}

}  // namespace hs
