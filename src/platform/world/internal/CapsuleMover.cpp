/*
 * Forwards a narrow capsule interface to the physics layer's CharacterController, held behind
 * Impl. The constructor copies the shape into a CharacterDesc; shape_ keeps the values the capsule
 * was made with, so the current place comes from position() and not from shape().
 */
#include "platform/world/internal/CapsuleMover.h"

#include "platform/physics/CharacterController.h"

namespace hs::worldsys {

struct CapsuleMover::Impl {
  Impl(PhysicsWorld& world, const CharacterDesc& desc) : controller(world, desc) {}
  hs::CharacterController controller;
};

CapsuleMover::CapsuleMover(PhysicsWorld& world, const CapsuleShape& shape) : shape_(shape) {
  CharacterDesc d;
  d.position = shape.position;
  d.radius = shape.radius;
  d.height = shape.height;
  d.center = shape.center;
  d.tag = shape.tag;
  d.userData = shape.userData;
  impl_ = std::make_unique<Impl>(world, d);
}

// Defaulted here, where Impl is complete, because unique_ptr needs the full type to delete it.
CapsuleMover::~CapsuleMover() = default;

int32_t CapsuleMover::move(Vec3 delta) {
  return static_cast<int32_t>(impl_->controller.move(delta));
}

Vec3 CapsuleMover::position() const { return impl_->controller.position(); }
void CapsuleMover::setPosition(Vec3 position) { impl_->controller.setPosition(position); }
BodyId CapsuleMover::body() const { return impl_->controller.body(); }

}  // namespace hs::worldsys
