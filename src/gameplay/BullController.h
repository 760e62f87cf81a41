#pragma once
// A simple bull mover: shifts its character controller straight from the stick, the stick's x on
// the world x axis and its y on the world y axis, and idles while the stick is at rest.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"
#include "platform/world/Animator.h"
#include "platform/world/CharacterController.h"

namespace hs {

class BullController : public Component {
public:
  static constexpr std::string_view kTypeName = "BullController";
  Ref<CharacterController> characterController;
  Ref<Animation> anims;
  float speed = 1.0f;

  static void describe(Schema<BullController>& s) { s.field("speed", &BullController::speed); }

  void start() override;
  void update() override;
};

}  // namespace hs
