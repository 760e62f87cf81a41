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

void Animator::lateUpdate() {
  if (limbs.empty()) return;
  if (rests_.size() != limbs.size()) {
    rests_.clear();
    for (const auto& limb : limbs) {
      LimbRest rest;
      if (GameObject* o = limb.get()) {
        rest.position = o->transform().localPosition();
        rest.rotation = o->transform().localRotation();
        // Unit box and capsule: half heights 0.5 and 1 before scaling.
        float unitHalf = 0.5f;
        if (auto* mr = o->getComponent<MeshRenderer>(); mr && mr->primitive == MeshRenderer::kCapsule) unitHalf = 1.0f;
        rest.halfLength = unitHalf * o->transform().localScale().y;
      }
      rests_.push_back(rest);
    }
  }
  Vec3 here = transform().position();
  float travelled = haveLast_ ? glm::length(Vec3(here.x - last_.x, 0.0f, here.z - last_.z)) : 0.0f;
  last_ = here;
  haveLast_ = true;
  // A fallen civilian or a stunned bull: limbs settle back to rest.
  const bool still = getBool("dead") || travelled < 1e-4f;
  phase_ = still ? phase_ * 0.8f : std::fmod(phase_ + travelled * stridesPerUnit * 6.2831853f, 6.2831853f);
  for (std::size_t i = 0; i < limbs.size(); ++i) {
    GameObject* o = limbs[i].get();
    if (!o) continue;
    const LimbRest& rest = rests_[i];
    float side = (i % 2 == 0) ? 1.0f : -1.0f;
    float angle = still ? 0.0f : std::sin(phase_) * swingDegrees * side;
    Quat swing = angleAxis(angle, Vec3(1, 0, 0));
    // Swing about the limb's top end, where it joins the body.
    Vec3 top = rest.position + rest.rotation * Vec3(0, rest.halfLength, 0);
    o->transform().setLocalRotation(swing * rest.rotation);
    o->transform().setLocalPosition(top + swing * (rest.position - top));
  }
}

bool Animation::play(const std::string& clip) {
  if (std::find(clips.begin(), clips.end(), clip) == clips.end()) {
    engine().log().warning("Animation on '" + gameObject().name() + "' has no clip named '" + clip + "'");
    return false;
  }
  playing_ = clip;
  return true;
}

}  // namespace hs
