/*
 * Converts an object's placement between its parent's space and the world. Only the local values
 * are stored; the world getters recurse through parent() until they meet an object without a
 * parent, whose local values already are world values. The setters undo the parent's present
 * placement, so when both move, the parent must be set first.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"

namespace hs {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Mat4 Transform::localToWorld() const {
  Mat4 m = trs(localPosition_, localRotation_, localScale_);
  if (const Transform* p = parent()) return p->localToWorld() * m;
  return m;
}

Vec3 Transform::position() const {
  if (const Transform* p = parent()) return p->transformPoint(localPosition_);
  return localPosition_;
}

Quat Transform::rotation() const {
  if (const Transform* p = parent()) return p->rotation() * localRotation_;
  return localRotation_;
}

Vec3 Transform::lossyScale() const {
  // Multiplies axis by axis and ignores rotation: a child turned 90 degrees about z under a parent
  // scaled (2, 1, 1) reports (2, 1, 1), though its own y axis is the stretched one.
  if (const Transform* p = parent()) return p->lossyScale() * localScale_;
  return localScale_;
}

void Transform::setPosition(const Vec3& world) {
  if (const Transform* p = parent()) {
    localPosition_ = p->inverseTransformPoint(world);
  } else {
    localPosition_ = world;
  }
}

void Transform::setRotation(const Quat& world) {
  if (const Transform* p = parent()) {
    // Normalizing keeps rounding errors from building up over repeated sets.
    localRotation_ = glm::normalize(glm::inverse(p->rotation()) * world);
  } else {
    localRotation_ = glm::normalize(world);
  }
}

Vec3 Transform::transformPoint(const Vec3& local) const {
  return Vec3(localToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
  return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1.0f));
}

void Transform::lookAt(const Vec3& worldTarget, const Vec3& up) {
  Vec3 dir = worldTarget - position();
  if (glm::length(dir) <= 1e-5f) return;
  setRotation(lookRotation(dir, up));
}

std::size_t Transform::childCount() const { return owner_.childCount(); }

Transform* Transform::child(std::size_t index) const {
  GameObject* c = owner_.child(index);
  return c ? &c->transform() : nullptr;
}

}  // namespace hs
