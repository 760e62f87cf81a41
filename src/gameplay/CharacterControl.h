#pragma once
// The bull: steered every frame from the stick, run through its rigid body every physics step,
// and the head-on kill — a civilian touching the head collider — with its coins, its short stand
// still and its report to the mission controller.

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class Animator;
class Rigidbody;

class CharacterControl : public Component {
public:
  static constexpr std::string_view kTypeName = "CharacterControl";
  static constexpr float kBackingFactor = 0.25f;
  static constexpr int32_t kKillCoins = 100;
  static constexpr int32_t kCountUpSteps = 50;
  static constexpr int32_t kCountUpStep = 2;

  float inputDelay = 0.01f;
  float forwardSpeed = 20.0f;
  float rotateSpeed = 100.0f;
  Quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Ref<Rigidbody> rb;
  float forwardInput = 0.0f;
  float turnInput = 0.0f;
  Ref<Animator> animator;
  int32_t coins = 0;
  std::string Human = "Human";
  std::string Head = "Head";
  float forwardSpeedTemp = 0.0f;
  float rotateSpeedTemp = 0.0f;
  bool canRun = true;

  static void describe(Schema<CharacterControl>& s);

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onCollisionEnter(const Collision& collision) override;

  void Attack();
  Routine<> CoinsCounter(int32_t c);
  Routine<> WalkAgain();

private:
  void kill();

  // Made once per bull and awaited again by every step and stand still.
  WaitForSeconds waitWalk{1.5f};
  WaitForSeconds wait{0.01f};
};

}  // namespace hs
