#include "gameplay/CameraControl.h"

#include <limits>

#include "gameplay/CharacterControl.h"
#include "platform/engine/Engine.h"
#include "platform/world/Rigidbody.h"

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
  destination = heading * offsetFromTarget + t->transform().position();

  Transform& self = transform();
  Vec3 velocity = rb ? rb->velocity() : Vec3(0.0f);
  self.setPosition(smoothDamp(self.position(), destination, velocity, kPositionSmoothTime,
                              std::numeric_limits<float>::infinity(), dt));

  const Vec3 angles = self.eulerAngles();
  float yaw = smoothDampAngle(angles.y, t->transform().eulerAngles().y, rotateVel, lookSmooth,
                              std::numeric_limits<float>::infinity(), dt);
  self.setEulerAngles({angles.x, yaw, 0.0f});
}

}  // namespace hs
