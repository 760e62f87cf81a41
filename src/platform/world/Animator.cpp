#include "platform/world/Animator.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/world/MeshRenderer.h"
#include "platform/log/Log.h"

namespace hs {

float Animator::getFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::getBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

int Animator::triggerCount(const std::string& name) const {
  auto it = triggers_.find(name);
  return it == triggers_.end() ? 0 : it->second;
}

bool Animator::consumeTrigger(const std::string& name) {
  auto it = triggers_.find(name);
  if (it == triggers_.end()) return false;
  triggers_.erase(it);
  return true;
}

void Animator::update() { stateTime_ += engine().time().deltaTime(); }

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kPi = 3.14159265f;
constexpr float kBreathSeconds = 2.6f;  // one breath of a standing animal
constexpr float kLieLift = 0.15f;       // half a lying body's depth, so it rests on the ground

// Moves `weight` towards `target` at a constant rate, arriving in `seconds`.
void blendTowards(float& weight, float target, float dt, float seconds) {
  const float step = seconds > 0.0f ? dt / seconds : 1.0f;
  weight = target > weight ? std::min(target, weight + step) : std::max(target, weight - step);
}

Quat pitch(float degrees) { return angleAxis(degrees, Vec3(1, 0, 0)); }

}  // namespace

Animator::Rest Animator::restOf(GameObject* o) {
  Rest rest;
  if (!o) return rest;
  rest.position = o->transform().localPosition();
  rest.rotation = o->transform().localRotation();
  rest.scale = o->transform().localScale();
  // Unit box and capsule: half heights 0.5 and 1 before scaling (models fill the box's cell).
  float unitHalf = 0.5f;
  if (auto* mr = o->getComponent<MeshRenderer>(); mr && mr->primitive == MeshRenderer::kCapsule && mr->mesh.empty())
    unitHalf = 1.0f;
  rest.halfLength = unitHalf * rest.scale.y;
  return rest;
}

void Animator::captureRests() {
  limbRests_.clear();
  for (const auto& limb : limbs) limbRests_.push_back(restOf(limb.get()));
  headRest_ = restOf(head.get());
  bodyRest_ = restOf(body.get());
  selfRest_ = restOf(&gameObject());
  captured_ = true;
}

void Animator::lateUpdate() {
  if (!captured_ || limbRests_.size() != limbs.size()) captureRests();
  const float dt = engine().time().deltaTime();
  Vec3 here = transform().position();
  float travelled = haveLast_ ? glm::length(Vec3(here.x - last_.x, 0.0f, here.z - last_.z)) : 0.0f;
  last_ = here;
  haveLast_ = true;
  const bool dead = getBool("dead");
  // A fallen civilian or a stunned bull: limbs settle back to rest.
  const bool moving = !dead && travelled >= 1e-4f;
  const float speed = dt > 0.0f ? travelled / dt : 0.0f;

  float runTarget = 0.0f;
  if (moving && runSpeed > 0.0f) runTarget = std::clamp((speed / runSpeed - 0.85f) / 0.15f, 0.0f, 1.0f);
  blendTowards(stride_, moving ? 1.0f : 0.0f, dt, blendSeconds);
  blendTowards(run_, runTarget, dt, blendSeconds);
  // Longer strides at a run: fewer cycles for the same distance.
  if (moving) phase_ = std::fmod(phase_ + travelled * stridesPerUnit * kTwoPi * (1.0f - 0.4f * run_), kTwoPi);

  // A new "attack" since the last frame starts a dip; the trigger itself is left for the game.
  const int attacks = triggerCount("attack");
  if (attacks > seenAttacks_) dipLeft_ = kDipSeconds;
  seenAttacks_ = attacks;
  blendTowards(dip_, dipLeft_ > 0.0f && !dead ? 1.0f : 0.0f, dt, blendSeconds * 0.5f);
  dipLeft_ = std::max(0.0f, dipLeft_ - dt);
  blendTowards(lie_, dead && liesWhenDead ? 1.0f : 0.0f, dt, blendSeconds * 2.0f);
  breath_ = std::fmod(breath_ + dt / kBreathSeconds, 1.0f);

  chooseState(moving);
  poseLimbs();
  poseHeadAndBody();
  if (liesWhenDead) poseSelf();
}

void Animator::chooseState(bool moving) {
  if (held_) return;
  std::string next = "Idle";
  if (getBool("dead")) next = "Dead";
  else if (dipLeft_ > 0.0f) next = "Attack";
  else if (moving && run_ >= 0.5f) next = gallops ? "Gallop" : "Run";
  else if (moving) next = "Walk";
  if (next != state()) enter(next);
}

void Animator::poseLimbs() {
  const float amplitude = swingDegrees * (1.0f + 0.5f * run_) * stride_;
  for (std::size_t i = 0; i < limbs.size(); ++i) {
    GameObject* o = limbs[i].get();
    if (!o) continue;
    const Rest& rest = limbRests_[i];
    // Walking, neighbours in the list swing in opposite phase; a gallop moves the first pair
    // together and then the second, each leg a little behind its partner.
    const float walk = std::sin(phase_ + static_cast<float>(i % 2) * kPi);
    const float bound = gallops ? std::sin(phase_ + static_cast<float>(i / 2) * kPi + static_cast<float>(i % 2) * 0.35f)
                                : walk;
    Quat swing = pitch(amplitude * ((1.0f - run_) * walk + run_ * bound));
    // Swing about the limb's top end, where it joins the body.
    Vec3 top = rest.position + rest.rotation * Vec3(0, rest.halfLength, 0);
    o->transform().setLocalRotation(swing * rest.rotation);
    o->transform().setLocalPosition(top + swing * (rest.position - top));
  }
}

void Animator::poseHeadAndBody() {
  if (GameObject* o = head.get()) {
    // Nose down: to charge, and a little at a gallop.
    o->transform().setLocalRotation(pitch(headDipDegrees * dip_ + 8.0f * run_ * stride_) * headRest_.rotation);
  }
  if (GameObject* o = body.get()) {
    const float standing = (1.0f - stride_) * (1.0f - lie_);
    const float breath = std::sin(breath_ * kTwoPi) * standing;
    o->transform().setLocalScale(bodyRest_.scale * Vec3(1.0f + 0.015f * breath, 1.0f + 0.03f * breath, 1.0f));
  }
}

void Animator::poseSelf() {
  // Leaning into a run; when dead, falling backwards about the feet, faster as it goes.
  const float fall = lie_ * lie_;
  const float lean = 10.0f * run_ * stride_ * (1.0f - lie_);
  transform().setLocalRotation(selfRest_.rotation * pitch(lean - 90.0f * fall));
  transform().setLocalPosition(selfRest_.position + Vec3(0.0f, kLieLift * fall, 0.0f));
}

bool Animation::play(const std::string& clip) {
  if (std::find(clips.begin(), clips.end(), clip) == clips.end()) {
    engine().log().warning("Animation on '" + logValue(gameObject().name()) + "' has no clip named '" + logValue(clip) + "'");
    return false;
  }
  playing_ = clip;
  return true;
}

}  // namespace hs
