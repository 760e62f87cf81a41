#pragma once
// What the frame loop needs of the physics world: a fixed step, then the delivery of the
// contacts and trigger entries gathered during it.

namespace hs {

class PhysicsBridge {
public:
  virtual ~PhysicsBridge() = default;
  // Copies moved transforms into the simulation before the step.
  virtual void syncTransforms() {}
  virtual void step(float seconds) = 0;
  // Trigger entries first, then collision begins, each to every component of both objects.
  virtual void deliverEvents() = 0;
};

}  // namespace hs
