#pragma once
// The nearest solid along a ray, for the world's ray query. Bullet's own ray test visits every
// collider whose box the whole ray crosses and runs its general convex cast (an iterative
// search) on each; in a crowded street a ten-unit ray crosses several people. Here the
// broadphase trees are walked nearest box first and the ray is cut short at every hit, so what
// lies behind the first person is never looked at, and the shapes colliders are made of
// (boxes, spheres, capsules and compounds of them) are intersected exactly, in closed form.
// Anything else (meshes) goes through Bullet's own test.
//
// Same answers as Bullet's test: the boxes are entered by Bullet's own slab test, a ray that
// starts inside a convex shape does not hit that shape, and of two hits the nearer wins.

#include <btBulletCollisionCommon.h>

namespace hs::physics {

class RayCast {
public:
  struct Hit {
    const btCollisionObject* object = nullptr;
    int child = -1;          // of a compound shape; -1 otherwise
    float fraction = 1.0f;   // along from -> to
    btVector3 normal{0, 0, 0};
  };
  // Whether the ray may hit the object behind a broadphase entry.
  using Accept = bool (*)(const btBroadphaseProxy* proxy, const void* context);

  RayCast(const btVector3& from, const btVector3& to);

  // Every leaf of the trees, nearest first; false when nothing was hit.
  bool run(const btDbvt* const* trees, int treeCount, Accept accept, const void* context, Hit& hit);

private:
  struct Pending {
    const btDbvtNode* node;
    float entry;
  };
  bool entersBox(const btDbvtAabbMm& box, float& entry) const;
  void testObject(const btCollisionObject* object);
  // False when the shape is not one of ours to intersect in closed form.
  bool simple(const btCollisionShape* shape) const;
  void testShape(const btCollisionShape* shape, const btTransform& where,
                 const btCollisionObject* object, int child);
  void bulletTest(const btCollisionObject* object);
  void offer(float fraction, const btVector3& normal, const btCollisionObject* object, int child);

  btVector3 from_, to_, dir_;
  float inverse_[3];
  int negative_[3];
  Hit best_;
};

}  // namespace hs::physics
