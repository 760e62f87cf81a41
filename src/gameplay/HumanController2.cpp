#include "gameplay/HumanController2.h"

#include "gameplay/CivilianVoice.h"
#include "gameplay/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/world/Animator.h"
#include "platform/world/Collider.h"
#include "platform/world/Collision.h"
#include "platform/world/NavMeshAgent.h"
#include "platform/world/Rigidbody.h"

namespace hs {

void HumanController2::describe(Schema<HumanController2>& s) {
  s.field("gender", &HumanController2::gender);
  s.field("animator", &HumanController2::animator);
  s.field("path", &HumanController2::path);
  s.field("pathCounter", &HumanController2::pathCounter);
  s.field("raycastPos", &HumanController2::raycastPos);
  s.field("Head", &HumanController2::Head);
  s.field("FailPoint", &HumanController2::FailPoint);
  s.op("GetTarget", &HumanController2::GetTarget);
}

void HumanController2::start() {
  agent = gameObject().getComponent<NavMeshAgent>();
  GetTarget();
}

void HumanController2::GetTarget() {
  const GameObject* route = path.get();
  const auto points = route ? static_cast<int32_t>(route->childCount()) : 0;
  ++pathCounter;
  // A start index below the route (damaged level data) begins at its first point.
  if (pathCounter >= points || pathCounter < 0) pathCounter = 0;
  target = points > 0 ? route->child(static_cast<std::size_t>(pathCounter)) : nullptr;
}

void HumanController2::update() {
  NavMeshAgent* a = agent.get();
  if (!a) return;
  // A fresh agent reads a remaining distance of 0, so arrival only counts once the path to the
  // destination asked for is known; otherwise the first target would be skipped at once.
  if (heading_ && !a->pathPending() && a->remainingDistance() < kArrivalDistance) GetTarget();
  if (const GameObject* t = target.get()) heading_ = a->setDestination(t->transform().position()) || heading_;
}

void HumanController2::onTriggerEnter(const TriggerContact& contact) {
  if (!contact.other || contact.other->tag() != FailPoint) return;
  if (GameManager* manager = GameManager::instance.get()) manager->MissionFail(0);
}

void HumanController2::onCollisionEnter(const Collision& collision) {
  if (collision.contacts.empty()) return;
  const ContactPoint& first = collision.contacts.front();
  if (!first.otherCollider || first.otherCollider->tag() != Head) return;

  // Struck in the physics step before its first run, it has not looked for its agent yet.
  if (!agent) agent = gameObject().getComponent<NavMeshAgent>();
  NavMeshAgent* a = agent.get();
  if (a) a->setSpeed(0.0f);
  if (auto* own = gameObject().getComponent<Collider>()) own->setEnabled(false);
  Animator* anim = animator.get();
  if (anim) anim->transform().setLocalPosition(Vec3(0.0f));
  playDeathCry(engine(), gender == Female);
  if (anim) anim->setBool("dead", true);
  setEnabled(false);
  if (auto* body = gameObject().getComponent<Rigidbody>()) {
    body->setConstraints(0);
    body->drag = kFallenDrag;
    body->addForce(first.normal * kThrowForce);
  }
  if (a) a->setSpeed(0.0f);
}

}  // namespace hs
