#pragma once
// The first follow camera: held at a fixed offset behind and above the bull in the bull's own
// heading, its yaw eased towards the bull's. Where a wall stands between the bull and that place,
// the camera comes in front of the wall at once, and eases back out once the way is clear: a
// wall never fills the screen. In open ground the offset is exactly as set.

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
  // The ball swept from the bull towards the camera's place: from this high above the bull's
  // feet, about as wide as the camera's near view, never closer to the bull than the least
  // distance, and easing back out at this many units a second.
  static constexpr float kSightHeight = 1.5f;
  static constexpr float kSightRadius = 0.4f;
  static constexpr float kLeastDistance = 1.5f;
  static constexpr float kEaseOutSpeed = 6.0f;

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

private:
  // The place aimed at this frame: `destination`, or in front of the wall that hides it.
  Vec3 clearOfWalls(const GameObject& bull, float dt);
  // How far from the sight point the camera may stand; infinite while nothing was in the way.
  float pulledIn_ = -1.0f;
};

}  // namespace hs
