/*
 * Turns trigger entries at the finish into a race order. An entry is resolved to a runner, dropped
 * if that runner is already placed, and otherwise named, counted and stopped. CounterOfPosition is
 * the index of the next name slot before the increment and the place just taken after it. Once it
 * reaches kRunners, GiveRank shows the place stored when the player crossed.
 */
#include "gameplay/OnPlayerEnter.h"

#include <string>

#include "gameplay/RaceController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "platform/world/Animator.h"
#include "platform/world/Collider.h"
#include "platform/world/Collision.h"
#include "platform/world/NavMeshAgent.h"
#include "platform/world/Rigidbody.h"

namespace hs {

namespace {

// The runner is the body that entered: a collider on a child of a runner still counts as it.
RaceController* runnerOf(const TriggerContact& contact) {
  if (contact.other) {
    if (Rigidbody* body = contact.other->attachedRigidbody()) {
      if (auto* rc = body->gameObject().getComponent<RaceController>()) return rc;
    }
  }
  // Reached when the contact has no collider, no body, or a body without a RaceController; the
  // touching object itself is then tried.
  return contact.otherObject ? contact.otherObject->getComponent<RaceController>() : nullptr;
}

}  // namespace

void OnPlayerEnter::describe(Schema<OnPlayerEnter>& s) {
  s.field("CounterOfPosition", &OnPlayerEnter::CounterOfPosition);
  s.field("PlayerPosition", &OnPlayerEnter::PlayerPosition);
  s.field("Rankk", &OnPlayerEnter::Rankk);
  s.field("TurnOnPanel", &OnPlayerEnter::TurnOnPanel);
  s.field("TurnOffPanel", &OnPlayerEnter::TurnOffPanel);
  s.field("BullName", &OnPlayerEnter::BullName);
  s.op("GiveRank", &OnPlayerEnter::GiveRank);
  s.op("PauseIT", &OnPlayerEnter::PauseIT);
  s.op("ResumeIt", &OnPlayerEnter::ResumeIt);
  s.op("Restartscene", &OnPlayerEnter::Restartscene);
  s.op("Homescene", &OnPlayerEnter::Homescene);
}

// Replaces any scene value, because the count must match the first slot of BullName.
void OnPlayerEnter::start() { CounterOfPosition = 0; }

void OnPlayerEnter::onTriggerEnter(const TriggerContact& contact) {
  Log& log = engine().log();
  log.info("sss");
  RaceController* runner = runnerOf(contact);
  if (!runner) {
    const std::string who = contact.otherObject ? contact.otherObject->name() : std::string("?");
    log.info("finish line: '" + logValue(who) + "' is not a runner");
    return;
  }
  for (const auto& done : crossed_)
    if (done.get() == runner) return;
  crossed_.emplace_back(runner);
  // A list shorter than the field of runners loses the names past its end, not the race.
  if (CounterOfPosition >= 0 && CounterOfPosition < static_cast<int32_t>(BullName.size())) {
    // For the third runner in, the count is still 2, so the name goes to BullName[2]; the
    // increment below then makes its place 3.
    if (Text* t = BullName[static_cast<std::size_t>(CounterOfPosition)].get()) t->text = runner->BullName;
  }
  ++CounterOfPosition;

  if (Animator* anim = runner->animator.get()) anim->play("idle");
  else if (auto* own = runner->gameObject().getComponentInChildren<Animator>()) own->play("idle");
  // Zeroing the agent alone would not hold the player's runner, since RaceController::update
  // copies Speed to its agent every frame.
  runner->Speed = 0.0f;
  if (NavMeshAgent* a = runner->gameObject().getComponent<NavMeshAgent>()) a->setSpeed(0.0f);

  if (runner->ItsAPlayer) {
    PlayerPosition = CounterOfPosition;
    if (GameObject* panel = TurnOffPanel.get()) panel->setActive(false);
  }
  // Comes after the player's place is stored, so a player who crosses fourth is shown 4 and not
  // the old value.
  if (CounterOfPosition >= kRunners) GiveRank();
}

void OnPlayerEnter::GiveRank() {
  if (Text* t = Rankk.get()) t->text = std::to_string(PlayerPosition);
  if (GameObject* panel = TurnOnPanel.get()) panel->setActive(true);
}

void OnPlayerEnter::PauseIT() { engine().time().setTimeScale(0.0f); }

void OnPlayerEnter::ResumeIt() { engine().time().setTimeScale(1.0f); }

// Leaving from the pause panel would otherwise carry the stopped clock into the next race, whose
// countdown would then never run.
void OnPlayerEnter::Restartscene() {
  engine().time().setTimeScale(1.0f);
  engine().loadScene(std::string(engine().activeScene().name()));
}

void OnPlayerEnter::Homescene() {
  engine().time().setTimeScale(1.0f);
  engine().loadScene("Home");
}

}  // namespace hs
