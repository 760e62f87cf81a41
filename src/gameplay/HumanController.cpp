#include "gameplay/HumanController.h"

#include "gameplay/CivilianVoice.h"
#include "gameplay/WaypointsManager.h"
#include "platform/engine/Engine.h"
#include "platform/world/Animator.h"
#include "platform/world/Collider.h"
#include "platform/world/Collision.h"
#include "platform/world/NavMeshAgent.h"
#include "platform/world/Rigidbody.h"
#include "platform/world/WorldSystem.h"

namespace hs {

void HumanController::describe(Schema<HumanController>& s) {
  s.field("gender", &HumanController::gender);
  s.field("animator", &HumanController::animator);
  s.field("raycastPos", &HumanController::raycastPos);
  s.field("Head", &HumanController::Head);
  s.op("GetTarget", &HumanController::GetTarget);
}

void HumanController::start() {
  agent = gameObject().getComponent<NavMeshAgent>();
  GetTarget();
}

void HumanController::GetTarget() {
  WaypointsManager* registry = WaypointsManager::instance.get();
  if (!registry || registry->waypoints.empty()) return;
  auto n = static_cast<int32_t>(registry->waypoints.size());
  target = registry->waypoints[static_cast<std::size_t>(engine().random().range(0, n))];
}

void HumanController::update() {
  NavMeshAgent* a = agent.get();
  if (!a) return;
  // A fresh agent reads a remaining distance of 0, so arrival only counts once the path to the
  // destination asked for is known; otherwise the first target would be skipped at once.
  if (heading_ && !a->pathPending() && a->remainingDistance() < kArrivalDistance) GetTarget();
  // Every frame, so a target that moves is followed.
  if (const GameObject* t = target.get()) heading_ = a->setDestination(t->transform().position()) || heading_;
  // The new goal's path is used from the next frame.
  if (somethingAhead()) GetTarget();
}

bool HumanController::somethingAhead() const {
  const GameObject* eye = raycastPos.get();
  if (!eye) return false;
  RaycastHitInfo hit;
  return WorldSystem::raycast(engine(), eye->transform().position(), eye->transform().forward(), kSightDistance, hit);
}

void HumanController::onCollisionEnter(const Collision& collision) {
  if (collision.contacts.empty()) return;
  const ContactPoint& first = collision.contacts.front();
  if (!first.otherCollider || first.otherCollider->tag() != Head) return;

  // Struck in the physics step before its first run, it has not looked for its agent yet.
  if (!agent) agent = gameObject().getComponent<NavMeshAgent>();
  if (NavMeshAgent* a = agent.get()) a->setSpeed(0.0f);
  Animator* anim = animator.get();
  if (anim) anim->setBool("dead", true);
  if (auto* own = gameObject().getComponent<Collider>()) own->setEnabled(false);
  if (anim) anim->transform().setLocalPosition(Vec3(0.0f));
  playDeathCry(engine(), gender == Female);
  if (auto* body = gameObject().getComponent<Rigidbody>()) {
    body->setConstraints(0);
    body->drag = kFallenDrag;
    body->addForce(first.normal * kThrowForce);
  }
  engine().destroy(&gameObject(), kRemoveAfter);
}

}  // namespace hs
