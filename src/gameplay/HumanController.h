#pragma once
// The free-mode civilian: wanders from one random waypoint of the town to the next, changes its
// goal when something blocks its view, and falls and disappears when the bull's head hits it.

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class Animator;
class NavMeshAgent;

class HumanController : public Component {
public:
  static constexpr std::string_view kTypeName = "HumanController";
  enum Gender : int32_t { Male = 0, Female = 1 };
  static constexpr float kArrivalDistance = 1.0f;
  static constexpr float kSightDistance = 10.0f;
  static constexpr float kThrowForce = 3000.0f;
  static constexpr float kFallenDrag = 2.0f;
  static constexpr float kRemoveAfter = 5.0f;

  int32_t gender = Male;
  Ref<NavMeshAgent> agent;
  Ref<GameObject> target;
  Ref<Animator> animator;
  Ref<GameObject> raycastPos;
  std::string Head = "Head";

  static void describe(Schema<HumanController>& s);

  void start() override;
  void update() override;
  void onCollisionEnter(const Collision& collision) override;

  void GetTarget();

private:
  bool somethingAhead() const;
  bool heading_ = false;  // a destination has been asked for
};

}  // namespace hs
