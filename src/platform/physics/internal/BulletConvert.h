#pragma once
// Between the game's GLM types and Bullet's. Both use the same right-handed rotation maths,
// so only the storage order of quaternions differs.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/math/Math.h"

namespace hs::physics {

inline btVector3 toBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 toHs(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat toHs(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(Vec3 position, Quat rotation) {
  return btTransform(toBt(rotation), toBt(position));
}

}  // namespace hs::physics
