/*
 * Sets the time scale back to 1, then hides the button's parent if there is one.
 */
#include "gameplay/NewCodeGamePlay.h"

#include "platform/engine/Engine.h"

namespace hs {

void NewCodeGamePlay::AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAStart() {
  engine().time().setTimeScale(1.0f);
  if (GameObject* panel = gameObject().parent()) panel->setActive(false);
}

}  // namespace hs
