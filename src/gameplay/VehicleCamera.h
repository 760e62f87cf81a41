#pragma once
// The second follow camera: eases its own pitch and yaw towards the target's and sits a distance
// behind its own view direction. It also offers an upright reset for a toppled body.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class Rigidbody;

class VehicleCamera : public Component {
public:
  static constexpr std::string_view kTypeName = "VehicleCamera";
  static constexpr float kResetForce = 500000.0f;
  static constexpr float kResetPause = 2.0f;

  Ref<GameObject> target;
  float smooth = 0.3f;
  float distance = 5.0f;
  float height = 1.0f;
  float Angle = 20.0f;
  int32_t lineOfSightMask = 0;
  float xVelocity = 0.0f;
  float yVelocity = 0.0f;
  float restTime = 0.0f;
  Ref<Rigidbody> myRigidbody;

  static void describe(Schema<VehicleCamera>& s);

  void start() override;
  void update() override;

  void RestCar();
  float AdjustLineOfSight(const Vec3& from, const Vec3& direction) const;
};

}  // namespace hs
