#pragma once
// The first follow camera: held at a fixed offset behind and above the bull in the bull's own
// heading, its yaw eased towards the bull's.

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class CharacterControl;
class Rigidbody;

class CameraControl : public Component {
public:
  static constexpr std::string_view kTypeName = "CameraControl";
  // Short enough that the camera lands on its place within the frame.
  static constexpr float kPositionSmoothTime = 0.001f;

  Ref<GameObject> target;
  float lookSmooth = 0.0f;
  Vec3 offsetFromTarget{0.0f, 6.0f, -8.0f};
  Vec3 destination{0.0f};
  Ref<CharacterControl> charControl;
  float rotateVel = 0.0f;
  Ref<GameObject> m_Transform;
  Ref<Rigidbody> rb;

  static void describe(Schema<CameraControl>& s);

  void start() override;
  void lateUpdate() override;

  // Takes the heading from this object's bull controller; `target` stays as it is.
  void SetCameraTarget(GameObject* t);
};

}  // namespace hs
