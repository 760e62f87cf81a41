/*
 * Each update turns the camera first and then places it along the new view direction, so rotation
 * and position agree within the frame. The smoothing velocities carry over from one update to the
 * next. RestCar acts on the body that start looked up, and shares with update a countdown that
 * spaces out the resets.
 */
#include "gameplay/VehicleCamera.h"

#include <limits>

#include "platform/engine/Engine.h"
#include "platform/world/Rigidbody.h"

namespace hs {

void VehicleCamera::describe(Schema<VehicleCamera>& s) {
  s.field("target", &VehicleCamera::target);
  s.field("smooth", &VehicleCamera::smooth);
  s.field("distance", &VehicleCamera::distance);
  s.field("height", &VehicleCamera::height);
  s.field("Angle", &VehicleCamera::Angle);
  s.field("lineOfSightMask", &VehicleCamera::lineOfSightMask);
  s.op("RestCar", &VehicleCamera::RestCar);
}

void VehicleCamera::start() {
  GameObject* t = target.get();
  myRigidbody = t ? t->getComponent<Rigidbody>() : nullptr;
}

void VehicleCamera::update() {
  const GameObject* t = target.get();
  if (!t) return;
  const float dt = engine().time().deltaTime();
  // moveTowards stops exactly at zero, which the exact comparisons with 0.0f rely on.
  if (restTime != 0.0f) restTime = moveTowards(restTime, 0.0f, dt);

  constexpr float kNoLimit = std::numeric_limits<float>::infinity();
  Transform& self = transform();
  const Vec3 mine = self.eulerAngles();
  const Vec3 theirs = t->transform().eulerAngles();
  float pitch = smoothDampAngle(mine.x, theirs.x + Angle, xVelocity, smooth, kNoLimit, dt);
  float yaw = smoothDampAngle(mine.y, theirs.y, yVelocity, smooth, kNoLimit, dt);
  self.setEulerAngles({pitch, yaw, 0.0f});

  const Vec3 aim = t->transform().position() + Vec3(0.0f, height, 0.0f);
  const Vec3 back = -self.forward();
  self.setPosition(aim + back * AdjustLineOfSight(aim, back));
}

float VehicleCamera::AdjustLineOfSight(const Vec3&, const Vec3&) const { return distance; }

void VehicleCamera::RestCar() {
  // A new reset is refused until the 2 second pause has run down. The counting happens in update,
  // so it stands still while the target is empty.
  if (restTime != 0.0f) return;
  Rigidbody* body = myRigidbody.get();
  if (!body) return;
  body->addForce(Vec3(0.0f, kResetForce, 0.0f));
  Transform& bodyTransform = body->transform();
  bodyTransform.setEulerAngles({0.0f, bodyTransform.eulerAngles().y, 0.0f});
  restTime = kResetPause;
}

}  // namespace hs
