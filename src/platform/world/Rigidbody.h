#pragma once
// A simulated body. Colliders on its object and on children without a body of their own make up
// its shape. The object's transform follows the body after every physics step; moving the
// transform by hand teleports the body.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"
// ForceMode (Force, Acceleration, Impulse, VelocityChange) is the simulation's own.
#include "platform/physics/PhysicsDescs.h"

namespace hs {

class Rigidbody : public Component {
public:
  static constexpr std::string_view kTypeName = "Rigidbody";
  // Constraint bits, freely combined.
  enum : int32_t {
    kFreezePositionX = 2, kFreezePositionY = 4, kFreezePositionZ = 8,
    kFreezeRotationX = 16, kFreezeRotationY = 32, kFreezeRotationZ = 64,
    kFreezePosition = 14, kFreezeRotation = 112, kFreezeAll = 126
  };

  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  int32_t constraints = 0;
  bool continuous = false;

  static void describe(Schema<Rigidbody>& s);

  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(const Vec3& v);
  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  // Kinematic bodies: where to be after the next step, pushing what is in the way.
  void movePosition(const Vec3& position);
  void moveRotation(const Quat& rotation);
  void setConstraints(int32_t bits);
  void setKinematic(bool kinematic);

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // For the world system.
  uint64_t bodyHandle() const { return body_; }
  void setBodyHandle(uint64_t handle) { body_ = handle; }

private:
  uint64_t body_ = 0;
};

}  // namespace hs
