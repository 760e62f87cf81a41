#pragma once
// Position, rotation and scale of a scene object, local to its parent; world values are derived
// on request by walking up the parents (hierarchies here are shallow, so no caching is needed).

#include "platform/math/Math.h"

namespace hs {

class GameObject;

class Transform {
public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void setLocalPosition(const Vec3& p) { localPosition_ = p; }
  void setLocalRotation(const Quat& r) { localRotation_ = r; }
  void setLocalScale(const Vec3& s) { localScale_ = s; }
  Vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
  void setLocalEulerAngles(const Vec3& degrees) { localRotation_ = eulerToQuat(degrees); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void setPosition(const Vec3& world);
  void setRotation(const Quat& world);
  Vec3 eulerAngles() const { return quatToEuler(rotation()); }
  void setEulerAngles(const Vec3& degrees) { setRotation(eulerToQuat(degrees)); }

  Vec3 forward() const { return forwardOf(rotation()); }
  Vec3 right() const { return rightOf(rotation()); }
  Vec3 up() const { return upOf(rotation()); }

  Mat4 localToWorld() const;
  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;

  void translate(const Vec3& delta) { setPosition(position() + delta); }
  // Turns about the object's own axes (degrees), as a player-facing "rotate by" does.
  void rotate(const Vec3& eulerDegrees) { localRotation_ = localRotation_ * eulerToQuat(eulerDegrees); }
  void lookAt(const Vec3& worldTarget, const Vec3& up = Vec3(0, 1, 0));

  std::size_t childCount() const;
  Transform* child(std::size_t index) const;

private:
  GameObject& owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
};

}  // namespace hs
