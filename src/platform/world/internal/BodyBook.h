#pragma once
// The bodies and colliders of the scene objects, as the simulation holds them.
//
// Components only report that they came or went (enabled, disabled, destroyed). Which collider
// belongs to which body, and which colliders are static scenery, is worked out at the next
// flush, so the order in which a scene's components wake does not matter. Everything that reads
// or steps the simulation flushes first. Going away takes effect at once: a collider switched
// off takes part in no further step.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/PhysicsIds.h"
#include "platform/world/Collider.h"

namespace hs {

class PhysicsWorld;
class Rigidbody;

namespace worldsys {

struct Box3 {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
};

class BodyBook {
public:
  explicit BodyBook(PhysicsWorld& world) : world_(world) {}
  ~BodyBook();
  BodyBook(const BodyBook&) = delete;
  BodyBook& operator=(const BodyBook&) = delete;

  void addBody(const Rigidbody& body);
  void removeBody(const Rigidbody& body);
  void addCollider(const Collider& collider);
  void removeCollider(const Collider& collider);

  void flush();
  // Before a step: changed fields, hand-moved objects and kinematic targets go in.
  void pushTransforms();
  // After a step: bodies that the simulation moved move their objects.
  void pullTransforms();

  // The body of a live Rigidbody, its fields applied; none when it has no body.
  BodyId bodyOf(const Rigidbody& body);
  void moveTo(const Rigidbody& body, const Vec3* position, const Quat* rotation);
  // A dynamic body's velocity as the last step began; a kinematic body's as it moved.
  Vec3 impactVelocity(BodyId body) const;

  // Static solid colliders and their bounds in the world, for the walkable surface.
  void forEachStatic(const std::function<void(const Collider&, const Box3&)>& fn);

  std::size_t bodyCount() const { return bodies_.size(); }
  std::size_t colliderCount() const { return colliders_.size(); }

private:
  struct Fields {
    bool kinematic = false;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    bool useGravity = true;
    int32_t constraints = 0;
    bool continuous = false;
    bool operator==(const Fields&) const = default;
  };
  struct BodyRec {
    std::uint64_t key = 0;
    BodyId id;
    Fields applied;
    Vec3 lastPosition{0.0f};
    Quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasTargetPosition = false;
    bool hasTargetRotation = false;
    bool followTarget = false;  // a kinematic move this step: the object follows after it
    Vec3 targetPosition{0.0f};
    Quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  // What a collider is made from; a change rebuilds it.
  struct ShapeKey {
    Collider::Shape shape = Collider::Shape::Box;
    bool trigger = false;
    Vec3 center{0.0f};
    Vec3 dims{0.0f};
    Vec3 scale{1.0f};
    bool operator==(const ShapeKey&) const = default;
  };
  struct ColRec {
    std::uint64_t key = 0;
    std::uint64_t ownerKey = 0;  // the Rigidbody it belongs to; 0 for static scenery
    bool placed = false;
    bool ownsBody = false;       // static: the body was made for this collider alone
    ColliderId id;
    BodyId body;
    ShapeKey shape;
    Vec3 lastPosition{0.0f};
    Quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  static Fields fieldsOf(const Rigidbody& body);
  static ShapeKey shapeOf(const Collider& collider);
  void createBody(BodyRec& rec, Rigidbody& body);
  void apply(BodyRec& rec, const Rigidbody& body);
  void attach(ColRec& rec, Collider& collider, std::uint64_t ownerKey);
  void detach(ColRec& rec);
  BodyRec* findBody(std::uint64_t key);
  void eraseBody(std::size_t index);
  void eraseCollider(std::size_t index);

  PhysicsWorld& world_;
  std::vector<BodyRec> bodies_;
  std::vector<ColRec> colliders_;
  std::unordered_map<std::uint64_t, std::size_t> bodyIndex_;
  std::unordered_map<std::uint64_t, std::size_t> colliderIndex_;
  std::vector<Vec3> startVelocity_;  // by body index, dynamic bodies only
  bool dirty_ = false;
};

}  // namespace worldsys
}  // namespace hs
