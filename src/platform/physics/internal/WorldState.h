#pragma once
// The world behind PhysicsWorld: Bullet's objects and the records of bodies and colliders.
//
// A body is one btRigidBody whose shape is its solid convex colliders: the collider's own
// shape when there is one at the body's origin, else a compound with one child per collider.
// Triggers and meshes ride along as separate collision objects ("satellites") that follow the
// body; disabled colliders are in neither. Every Bullet object carries the index of its body
// (user index) and, for satellites, of its collider (user index 2), so contacts and hits map
// back to handles without searching.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsDescs.h"
#include "platform/physics/PhysicsIds.h"
#include "platform/physics/internal/SlotPool.h"

namespace hs {
class Log;
}

namespace hs::physics {

// Collision groups. Solids meet dynamic solids; static solids never meet static or kinematic
// solids; triggers meet anything except when both sides are static.
enum Group : int {
  kDynamicSolid = 1 << 0,
  kKinematicSolid = 1 << 1,
  kStaticSolid = 1 << 2,
  kDynamicTrigger = 1 << 3,
  kKinematicTrigger = 1 << 4,
  kStaticTrigger = 1 << 5,
};
int solidGroup(BodyType type);
int triggerGroup(BodyType type);
int maskOf(int group);

// Rejects pairs that the groups rule out and pairs within one body.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

struct BulletCore {
  BulletCore();
  ~BulletCore();

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  PairFilter filter;
  btEmptyShape empty;  // the shape of a body without solid colliders
};

struct ColliderRecord {
  std::uint32_t body = 0;
  ColliderDesc desc;  // mesh data moved into `mesh` once built
  std::unique_ptr<btTriangleMesh> mesh;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> satellite;  // while an enabled trigger or mesh

  bool wantsSatellite() const { return desc.isTrigger || desc.shape == ShapeType::Mesh; }
  bool atBodyOrigin() const;
  btTransform local() const;
};

struct BodyRecord {
  BodyType type = BodyType::Dynamic;
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  Freeze freeze = Freeze::None;
  bool continuous = false;
  std::uint64_t userData = 0;

  std::unique_ptr<btRigidBody> rigid;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<std::uint32_t> colliders;  // in the order they were added
  std::vector<std::uint32_t> children;   // compound child index -> collider
  std::int32_t single = -1;              // the collider whose shape is the body's, if any
  int group = 0;                         // of the rigid body; 0 while it has no solids
  // From addForce, applied at the next step: a change of velocity, and an acceleration that
  // acts for the length of that step.
  Vec3 pendingVelocity{0.0f};
  Vec3 pendingForce{0.0f};
  bool hasSatellites = false;
};

struct WorldState {
  explicit WorldState(Log& log) : log(log) {}

  Log& log;
  std::unique_ptr<BulletCore> core = std::make_unique<BulletCore>();
  SlotPool<BodyRecord> bodies;
  SlotPool<ColliderRecord> colliders;
  Vec3 gravity{0.0f, -9.81f, 0.0f};
  bool aabbsStale = false;  // bodies moved by a step since the broadphase last looked

  BodyRecord* body(BodyId id) { return id.isNone() ? nullptr : bodies.find(id.index, id.generation); }
  const BodyRecord* body(BodyId id) const {
    return id.isNone() ? nullptr : bodies.find(id.index, id.generation);
  }
  ColliderRecord* collider(ColliderId id) {
    return id.isNone() ? nullptr : colliders.find(id.index, id.generation);
  }
  const ColliderRecord* collider(ColliderId id) const {
    return id.isNone() ? nullptr : colliders.find(id.index, id.generation);
  }
  BodyId bodyId(std::uint32_t index) const { return {index, bodies.generation(index)}; }
  ColliderId colliderId(std::uint32_t index) const {
    return {index, colliders.generation(index)};
  }

  // The collider behind a Bullet object and the child index Bullet reported with it; -1 for
  // objects that are not ours.
  std::int32_t colliderOf(const btCollisionObject* object, int childIndex) const;

  // Queries see the broadphase, which a step leaves one move behind.
  void refreshAabbs();
};

}  // namespace hs::physics
