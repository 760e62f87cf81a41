/*
 * Turns the stick into the bull's motion and its head-on hits into coins. The frame update copies
 * the shared stick vector into the inputs and keeps a heading; the physics step then makes a
 * velocity out of those inputs along the current forward direction. A kill stops the body, bars
 * the physics step through canRun, pays the coins and starts two routines, one counting the
 * displayed balance up and one ending the stand still. GameManager lends the coin text and hit
 * particles and is told of each kill.
 */
#include "gameplay/CharacterControl.h"

#include <cmath>

#include "gameplay/GameManager.h"
#include "gameplay/SceneCalls.h"
#include "gameplay/VirtualJoystick.h"
#include "menus/CoinBalance.h"
#include "menus/PrefKeys.h"
#include "menus/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Text.h"
#include "platform/world/Animator.h"
#include "platform/world/Collider.h"
#include "platform/world/Collision.h"
#include "platform/world/MiniMap.h"
#include "platform/world/ParticleSystem.h"
#include "platform/world/Rigidbody.h"

namespace hs {

void CharacterControl::describe(Schema<CharacterControl>& s) {
  s.field("inputDelay", &CharacterControl::inputDelay);
  s.field("forwardSpeed", &CharacterControl::forwardSpeed);
  s.field("rotateSpeed", &CharacterControl::rotateSpeed);
  s.field("Human", &CharacterControl::Human);
  s.field("Head", &CharacterControl::Head);
  s.op("Attack", &CharacterControl::Attack);
}

void CharacterControl::start() {
  // The heading starts from the rotation the object already has. The update writes targetRotation
  // over the transform every frame, so without this the bull would snap to the default heading.
  targetRotation = transform().rotation();
  rb = gameObject().getComponent<Rigidbody>();
  animator = gameObject().getComponent<Animator>();
  forwardInput = 0.0f;
  turnInput = 0.0f;

  coins = engine().prefs().getInt(keys::Coins);
  GameManager* manager = GameManager::instance.get();
  if (manager) {
    if (Text* t = manager->coinsTextGameplay.get()) t->text = std::to_string(coins);
    if (ParticleSystem* hit = manager->bullHitPS.get()) {
      hit->gameObject().setParent(&gameObject(), false);
      hit->transform().setLocalPosition({0.0f, 0.8f, 1.25f});
    }
  }
  if (auto* map = engine().findObjectOfType<MiniMapController>()) map->target = &gameObject();
}

void CharacterControl::update() {
  forwardInput = VirtualJoystick::inputVector.y;
  turnInput = VirtualJoystick::inputVector.x;
  // Backing runs at a quarter: full stick back gives -0.25, and with a forwardSpeed of 20 that is
  // -5 units a second. The scaling comes before the dead zone test in fixedUpdate, so with an
  // inputDelay of 0.01 the stick must pass 0.04 backwards.
  if (forwardInput < 0.0f) forwardInput *= kBackingFactor;
  if (std::abs(turnInput) > inputDelay) {
    // Composed on the right: the turn is about the bull's own up axis.
    targetRotation = targetRotation * angleAxis(turnInput * rotateSpeed * engine().time().deltaTime(), Vec3(0, 1, 0));
  }
  transform().setRotation(targetRotation);
}

void CharacterControl::fixedUpdate() {
  // Standing still after a kill: the velocity was zeroed there and is not written again until
  // WalkAgain lifts the bar. Steering in update goes on meanwhile.
  if (!canRun) return;
  Rigidbody* body = rb.get();
  Animator* anim = animator.get();
  if (std::abs(forwardInput) > inputDelay) {
    Vec3 f = transform().forward();
    // The bull runs on its ground plane: any vertical motion of the body is cancelled.
    if (body) body->setVelocity({f.x * forwardInput * forwardSpeed, 0.0f, f.z * forwardInput * forwardSpeed});
    if (anim) {
      anim->setBool("isIdle", false);
      anim->setFloat("walk", forwardInput);
    }
  } else {
    if (anim) anim->setFloat("walk", forwardInput);
    if (body) body->setVelocity(Vec3(0.0f));
    if (anim) anim->setBool("isIdle", true);
  }
}

void CharacterControl::onCollisionEnter(const Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->compareTag(Human)) return;
  if (collision.contacts.empty()) return;
  const Collider* mine = collision.contacts.front().thisCollider;
  // Only the head kills: flanks and hindquarters just shove.
  if (!mine || mine->tag() != Head) return;
  kill();
}

void CharacterControl::kill() {
  GameManager* manager = GameManager::instance.get();
  if (manager) {
    if (ParticleSystem* hit = manager->bullHitPS.get()) hit->play();
  }
  if (Animator* anim = animator.get()) anim->setTrigger("attack");
  forwardSpeedTemp = forwardSpeed;
  rotateSpeedTemp = rotateSpeed;
  if (Rigidbody* body = rb.get()) body->setVelocity(Vec3(0.0f));
  playSound(&SoundManager::bullHitClip);

  PreferencesStore& prefs = engine().prefs();
  // Read before changeCoins pays out, so the text climbs from the old balance: 50 steps of 2 make
  // up the 100 coins of a kill, for example from 300 to 400.
  int32_t before = prefs.getInt(keys::Coins);
  startRoutine(CoinsCounter(before));
  coins = changeCoins(prefs, kKillCoins);

  canRun = false;
  startRoutine(WalkAgain());
  if (manager) manager->CivilianKill();
}

void CharacterControl::Attack() {
  if (Animator* anim = animator.get()) anim->setTrigger("attack");
}

Routine<> CharacterControl::CoinsCounter(int32_t c) {
  for (int32_t i = 0; i < kCountUpSteps; ++i) {
    // Stops at the 32-bit limit, where the balance itself stops.
    c = saturatingAdd(c, kCountUpStep);
    GameManager* manager = GameManager::instance.get();
    if (Text* t = manager ? manager->coinsTextGameplay.get() : nullptr) t->text = std::to_string(c);
    co_await wait;
  }
}

Routine<> CharacterControl::WalkAgain() {
  co_await waitWalk;
  canRun = true;
  forwardSpeed = forwardSpeedTemp;
  rotateSpeed = rotateSpeedTemp;
}

}  // namespace hs
