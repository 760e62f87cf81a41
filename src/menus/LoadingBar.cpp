/*
 * Turns summed deltaTime() into the fraction elapsed_ / seconds: 1 s of 4 fills 0.25.
 */
#include "menus/LoadingBar.h"

#include "platform/engine/Engine.h"

namespace hs {

void LoadingBar::onEnable() {
  elapsed_ = 0.0f;
  if (fill) fill->setFillAmount(0.0f);
}

void LoadingBar::update() {
  elapsed_ += engine().time().deltaTime();
  // A duration of zero or less shows a full bar instead of dividing by it.
  if (fill) fill->setFillAmount(seconds > 0.0f ? elapsed_ / seconds : 1.0f);
}

}  // namespace hs
