/*
 * Converts lengths between a reference screen and the actual one, and switches lists of objects or
 * their colliders, skipping null entries.
 */
#include "menus/AppController.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Collider2D.h"

namespace hs {

bool AppController::adShowing = false;

// A reference width of 320 on a 1920 wide screen gives 320 * 100 / 1280 / 100 * 1920 = 480, and
// getRWidth takes 480 back to 320.
float AppController::getMWidth(const Engine& e, float width) {
  return width * 100.0f / 1280.0f / 100.0f * static_cast<float>(e.screenWidth());
}
float AppController::getMHeight(const Engine& e, float height) {
  return height * 100.0f / 720.0f / 100.0f * static_cast<float>(e.screenHeight());
}
float AppController::getRWidth(const Engine& e, float width) {
  return width * 100.0f / static_cast<float>(e.screenWidth()) / 100.0f * 1280.0f;
}
float AppController::getRHeight(const Engine& e, float height) {
  return height * 100.0f / static_cast<float>(e.screenHeight()) / 100.0f * 720.0f;
}

// Passing true switches the objects on, in spite of the name.
void AppController::ButtonsOff(const std::vector<GameObject*>& objects, bool on) {
  for (GameObject* o : objects)
    if (o) o->setActive(on);
}

void AppController::CollidersOff(const std::vector<GameObject*>& objects, bool on) {
  for (GameObject* o : objects)
    if (o)
      if (auto* c = o->getComponent<Collider2D>()) c->setEnabled(on);
}

}  // namespace hs
