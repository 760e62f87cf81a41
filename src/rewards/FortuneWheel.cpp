/*
 * Turns the picture by a shrinking step until it runs out: a slowdown of 0.1 takes about 250
 * steps, 0.05 about 500.
 */
#include "rewards/FortuneWheel.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace hs {

void FortuneWheel::Spin() { (void)startRoutine(SpinCoroutine(engine().random("wheel").range(0.05f, 0.1f))); }

Routine<> FortuneWheel::SpinCoroutine(float slowdown) {
  float speed = 25.0f;
  while (speed > 0.0f) {
    if (wheelImage) wheelImage->transform().rotate({0.0f, 0.0f, speed});
    co_await wait_;
    speed -= slowdown;
  }
}

}  // namespace hs
