#pragma once
// The physics layer's sweep-and-slide capsule behind a narrow door: this header names no
// physics type, so it can sit next to the world's CharacterController (same class name).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/physics/PhysicsIds.h"

namespace hs {

class PhysicsWorld;

namespace worldsys {

struct CapsuleShape {
  Vec3 position{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  Vec3 center{0.0f};
  std::string tag;
  std::uint64_t userData = 0;
};

class CapsuleMover {
public:
  CapsuleMover(PhysicsWorld& world, const CapsuleShape& shape);
  ~CapsuleMover();
  CapsuleMover(const CapsuleMover&) = delete;
  CapsuleMover& operator=(const CapsuleMover&) = delete;

  // The sides touched, as CharacterController's bits (1 sides, 2 above, 4 below).
  int32_t move(Vec3 delta);
  Vec3 position() const;
  void setPosition(Vec3 position);
  BodyId body() const;
  const CapsuleShape& shape() const { return shape_; }

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  CapsuleShape shape_;
};

}  // namespace worldsys
}  // namespace hs
