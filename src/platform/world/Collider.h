#pragma once
// A collision shape on a scene object. Its tag is its object's tag (the bull's head collider
// sits on a child tagged "Head"). A collider whose object, or a parent, has a Rigidbody belongs
// to the nearest such body; one without any body is static scenery (and feeds the walkable
// surface when the scene loads).

#include "platform/engine/Component.h"
#include "platform/engine/Schema.h"

namespace hs {

class Rigidbody;

class Collider : public Component {
public:
  static constexpr std::string_view kTypeName = "Collider";
  enum class Shape { Box, Sphere, Capsule };

  bool isTrigger = false;
  Vec3 center{0.0f};
  // Static scenery only: whether navigation agents may walk on top of it (ground, streets).
  bool walkable = false;

  virtual Shape shape() const = 0;
  Rigidbody* attachedRigidbody() const;
  const std::string& tag() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  uint64_t colliderHandle() const { return collider_; }
  void setColliderHandle(uint64_t handle) { collider_ = handle; }

protected:
  template <class T>
  static void describeCommon(Schema<T>& s) {
    // Members of the base read as `M Collider::*`; the schema wants them as members of T.
    s.field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger));
    s.field("center", static_cast<Vec3 T::*>(&Collider::center));
    s.field("walkable", static_cast<bool T::*>(&Collider::walkable));
  }

private:
  uint64_t collider_ = 0;
};

class BoxCollider : public Collider {
public:
  static constexpr std::string_view kTypeName = "BoxCollider";
  Vec3 size{1.0f};
  Shape shape() const override { return Shape::Box; }
  static void describe(Schema<BoxCollider>& s) {
    describeCommon(s);
    s.field("size", &BoxCollider::size);
  }
};

class SphereCollider : public Collider {
public:
  static constexpr std::string_view kTypeName = "SphereCollider";
  float radius = 0.5f;
  Shape shape() const override { return Shape::Sphere; }
  static void describe(Schema<SphereCollider>& s) {
    describeCommon(s);
    s.field("radius", &SphereCollider::radius);
  }
};

class CapsuleCollider : public Collider {
public:
  static constexpr std::string_view kTypeName = "CapsuleCollider";
  float radius = 0.5f;
  float height = 2.0f;
  int32_t direction = 1;  // 0 x, 1 y, 2 z
  Shape shape() const override { return Shape::Capsule; }
  static void describe(Schema<CapsuleCollider>& s) {
    describeCommon(s);
    s.field("radius", &CapsuleCollider::radius);
    s.field("height", &CapsuleCollider::height);
    s.field("direction", &CapsuleCollider::direction);
  }
};

}  // namespace hs
