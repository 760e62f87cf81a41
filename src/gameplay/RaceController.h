#pragma once
// A runner of the race: its navigation agent follows the route points in a loop. The player's
// runner takes its speed from `Speed`, which boosts raise from outside and which fades back by a
// fixed step every frame in which time passes; the computer's runners keep the agent speed the
// scene gives them.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class Animator;
class NavMeshAgent;

class RaceController : public Component {
public:
  static constexpr std::string_view kTypeName = "RaceController";
  // A boost fades by this much each frame while the speed is above the cruising speed.
  static constexpr float kDecayPerFrame = 0.01f;
  static constexpr float kCruisingSpeed = 5.0f;
  // A route point this near counts as reached.
  static constexpr float kReachedDistance = 0.5f;
  static constexpr float kSpeedPlusValue = 99.0f;

  // The fastest a scene may start a runner (a boost goes to kSpeedPlusValue).
  static constexpr float kMaxSpeed = 100.0f;

  // Cruising unless the scene says otherwise, so a refused value still races.
  float Speed = kCruisingSpeed;
  bool ItsAPlayer = false;
  std::string BullName;
  std::vector<Ref<GameObject>> points;
  int32_t destPoint = 0;
  Ref<NavMeshAgent> agent;
  // Found on the runner or its model when it first runs, unless the scene names it.
  Ref<Animator> animator;

  static void describe(Schema<RaceController>& s);

  void start() override;
  void update() override;

  void GotoNextPoint();
  void SpeedPlus(int32_t speedVal);
};

}  // namespace hs
