#pragma once
// The capsules of the CharacterController components: a kinematic body each, made when the
// component is enabled (triggers and rays notice it from then on) and rebuilt when its size
// fields change.

#include <cstdint>
#include <map>
#include <memory>

#include "platform/math/Math.h"
#include "platform/world/internal/CapsuleMover.h"

namespace hs {

class PhysicsWorld;
inline namespace world {
class CharacterController;
}

namespace worldsys {

class MoverBook {
public:
  explicit MoverBook(PhysicsWorld& world) : world_(world) {}
  ~MoverBook();
  MoverBook(const MoverBook&) = delete;
  MoverBook& operator=(const MoverBook&) = delete;

  void add(const CharacterController& controller);
  void remove(const CharacterController& controller);
  // Moves the controller's object by delta as far as the world allows; the collision bits.
  int32_t move(CharacterController& controller, Vec3 delta);
  // Before a step: objects moved by hand take their capsules along.
  void pushTransforms();

private:
  struct Rec {
    std::unique_ptr<CapsuleMover> mover;
    Vec3 lastPosition{0.0f};
  };
  Rec& recOf(const CharacterController& controller);

  PhysicsWorld& world_;
  std::map<std::uint64_t, Rec> recs_;  // ordered, so every run touches them alike
};

}  // namespace worldsys
}  // namespace hs
