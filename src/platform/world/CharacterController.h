#pragma once
// A capsule moved by hand that slides along walls instead of being simulated.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

// The physics layer's capsule mover is called CharacterController too; the inline namespace
// keeps the two classes apart for the linker while game code writes hs::CharacterController.
inline namespace world {

class CharacterController : public Component {
public:
  static constexpr std::string_view kTypeName = "CharacterController";
  enum : int32_t { kNone = 0, kSides = 1, kAbove = 2, kBelow = 4 };
  float radius = 0.5f;
  float height = 2.0f;
  Vec3 center{0.0f};
  static void describe(Schema<CharacterController>& s) {
    s.field("radius", &CharacterController::radius);
    s.field("height", &CharacterController::height);
    s.field("center", &CharacterController::center);
  }
  // Moves the object by `delta`, sliding along what it meets; returns the collision bits.
  int32_t move(const Vec3& delta);
  bool isGrounded() const { return grounded_; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

private:
  bool grounded_ = false;
};

}  // namespace world
}  // namespace hs
