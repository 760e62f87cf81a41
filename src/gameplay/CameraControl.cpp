/*
 * Each late update works out the wished camera place in destination, lets clearOfWalls shorten the
 * way to it, and eases position and yaw towards the result. destination must be set before that
 * call, which reads it. pulledIn_ carries the shortened distance between frames and is negative
 * while the view is free.
 */
#include "gameplay/CameraControl.h"

#include <algorithm>
#include <limits>

#include "gameplay/CharacterControl.h"
#include "platform/engine/Engine.h"
#include "platform/world/Rigidbody.h"
#include "platform/world/WorldSystem.h"

namespace hs {

void CameraControl::describe(Schema<CameraControl>& s) {
  s.field("target", &CameraControl::target);
  s.field("lookSmooth", &CameraControl::lookSmooth);
  s.field("offsetFromTarget", &CameraControl::offsetFromTarget);
}

void CameraControl::start() {
  SetCameraTarget(target.get());
  m_Transform = &gameObject();
  GameObject* t = target.get();
  rb = t ? t->getComponent<Rigidbody>() : nullptr;
}

void CameraControl::SetCameraTarget(GameObject* t) { charControl = t ? t->getComponent<CharacterControl>() : nullptr; }

void CameraControl::lateUpdate() {
  const GameObject* t = target.get();
  if (!t) return;
  const float dt = engine().time().deltaTime();
  const CharacterControl* bull = charControl.get();
  // Without a bull controller the target's own rotation gives the heading.
  const Quat heading = bull ? bull->targetRotation : t->transform().rotation();
  // The offset turns with the heading, so the camera swings round with the target.
  destination = heading * offsetFromTarget + t->transform().position();

  Transform& self = transform();
  Vec3 velocity = rb ? rb->velocity() : Vec3(0.0f);
  self.setPosition(smoothDamp(self.position(), clearOfWalls(*t, dt), velocity, kPositionSmoothTime,
                              std::numeric_limits<float>::infinity(), dt));

  const Vec3 angles = self.eulerAngles();
  float yaw = smoothDampAngle(angles.y, t->transform().eulerAngles().y, rotateVel, lookSmooth,
                              std::numeric_limits<float>::infinity(), dt);
  // Pitch stays as it was set, and roll is held at zero.
  self.setEulerAngles({angles.x, yaw, 0.0f});
}

}  // namespace hs

namespace hs {

Vec3 CameraControl::clearOfWalls(const GameObject& bull, float dt) {
  const Vec3 sight = bull.transform().position() + Vec3(0.0f, kSightHeight, 0.0f);
  const Vec3 way = destination - sight;
  const float full = glm::length(way);
  // Already at the least distance, so there is nothing to shorten.
  if (full <= kLeastDistance) return destination;
  const Vec3 unit = way / full;
  RaycastHitInfo hit;
  float allowed = full;
  if (WorldSystem::sphereCast(engine(), sight, kSightRadius, unit, full, hit, rb.get(), true))
    allowed = std::max(kLeastDistance, hit.distance);
  if (pulledIn_ < 0.0f) {
    if (allowed >= full) return destination;
    pulledIn_ = allowed;  // in front of the wall at once
  } else if (allowed < pulledIn_) {
    pulledIn_ = allowed;
  } else {
    // Pulling in is immediate but letting out is gradual, so the camera does not jump back when an
    // obstacle passes; it never goes farther than the cast allows.
    pulledIn_ = std::min(allowed, pulledIn_ + kEaseOutSpeed * dt);
  }
  // Back at full distance, the negative mark ends the easing.
  if (pulledIn_ >= full) {
    pulledIn_ = -1.0f;
    return destination;
  }
  return sight + unit * pulledIn_;
}

}  // namespace hs
