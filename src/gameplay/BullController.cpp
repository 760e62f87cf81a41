/*
 * Fetches its controller and animation once at the start and copes with either missing, then polls
 * the shared stick vector every frame.
 */
#include "gameplay/BullController.h"

#include "gameplay/VirtualJoystick.h"
#include "platform/engine/Engine.h"
#include "platform/world/Animator.h"
#include "platform/world/CharacterController.h"

namespace hs {

void BullController::start() {
  characterController = gameObject().getComponent<CharacterController>();
  anims = gameObject().getComponent<Animation>();
  if (Animation* a = anims.get()) a->play("idle");
}

void BullController::update() {
  const Vec3 input = VirtualJoystick::inputVector;
  if (input == Vec3(0.0f)) {
    if (Animation* a = anims.get()) a->play("idle");
    return;
  }
  // Frame time makes speed units per second: full stick at speed 1 moves 0.02 in 0.02 seconds.
  if (CharacterController* cc = characterController.get()) cc->move(input * speed * engine().time().deltaTime());
}

}  // namespace hs
