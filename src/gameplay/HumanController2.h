#pragma once
// The challenge-mode civilian: walks its route's points in a loop, fails the mission when it walks
// into the finish line, and falls and stays down when the bull's head hits it.

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class Animator;
class NavMeshAgent;

class HumanController2 : public Component {
public:
  static constexpr std::string_view kTypeName = "HumanController2";
  enum Gender : int32_t { Male = 0, Female = 1 };
  static constexpr float kArrivalDistance = 1.0f;
  static constexpr float kThrowForce = 3000.0f;
  static constexpr float kFallenDrag = 2.0f;

  int32_t gender = Male;
  Ref<Animator> animator;
  Ref<NavMeshAgent> agent;
  Ref<GameObject> target;
  // Written by the mission controller right after the copy is made, before it first runs.
  Ref<GameObject> path;
  int32_t pathCounter = -1;
  Ref<GameObject> raycastPos;
  std::string Head = "Head";
  std::string FailPoint = "FailPoint";

  static void describe(Schema<HumanController2>& s);

  void start() override;
  void update() override;
  void onCollisionEnter(const Collision& collision) override;
  void onTriggerEnter(const TriggerContact& contact) override;

  void GetTarget();

private:
  bool heading_ = false;  // a destination has been asked for
};

}  // namespace hs
