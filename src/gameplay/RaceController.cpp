#include "gameplay/RaceController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/world/Animator.h"
#include "platform/world/NavMeshAgent.h"

namespace hs {

void RaceController::describe(Schema<RaceController>& s) {
  s.field("Speed", &RaceController::Speed).range(0, kMaxSpeed);
  s.field("ItsAPlayer", &RaceController::ItsAPlayer);
  s.field("BullName", &RaceController::BullName);
  s.field("points", &RaceController::points);
  s.field("destPoint", &RaceController::destPoint);
  s.field("animator", &RaceController::animator);
  s.op("GotoNextPoint", &RaceController::GotoNextPoint);
  s.op("SpeedPlus", &RaceController::SpeedPlus);
}

void RaceController::start() {
  agent = gameObject().getComponent<NavMeshAgent>();
  // Full speed through every route point: braking at each would make the course a stop-and-go.
  if (NavMeshAgent* a = agent.get()) a->autoBraking = false;
  GotoNextPoint();
  if (!animator) animator = gameObject().getComponentInChildren<Animator>();
  if (Animator* anim = animator.get()) {
    anim->setTrigger("racebool 0");
    anim->setFloat("walk", 0.8f);
  }
}

void RaceController::update() {
  NavMeshAgent* a = agent.get();
  if (!a) return;
  if (ItsAPlayer) {
    // One step per frame, so the fade follows the frame rate; a frame in which no time passes
    // (paused, or the tutorial up) takes nothing off.
    if (Speed > kCruisingSpeed && engine().time().deltaTime() > 0.0f) Speed -= kDecayPerFrame;
    a->setSpeed(Speed);
  }
  if (!a->pathPending() && a->remainingDistance() < kReachedDistance) GotoNextPoint();
}

void RaceController::GotoNextPoint() {
  if (points.empty()) return;
  if (destPoint < 0 || destPoint >= static_cast<int32_t>(points.size())) destPoint = 0;
  const GameObject* point = points[static_cast<std::size_t>(destPoint)].get();
  NavMeshAgent* a = agent.get();
  // A missing point is passed over; a route of missing points leaves the runner where it is.
  if (point && a) a->setDestination(point->transform().position());
  destPoint = (destPoint + 1) % static_cast<int32_t>(points.size());
}

void RaceController::SpeedPlus(int32_t) {
  Speed = kSpeedPlusValue;
  engine().log().info("99");
}

}  // namespace hs
