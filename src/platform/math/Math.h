#pragma once

// The game's maths vocabulary on top of GLM. World axes: Y up, +Z forward, +X right; a positive
// yaw turns forward towards right and a positive pitch turns the nose down. Angles that cross
// this interface are in degrees.
//
// Parameters that are not finite never spread: a NaN amount clamps to the lower bound (so lerp
// and slerp stay at their start), a NaN step or frame time holds the current value, a NaN angle
// turns nothing, and a vector of no finite length normalises to zero.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hs {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// ---- scalars ----
float clamp(float v, float lo, float hi);
float clamp01(float v);
float lerp(float a, float b, float t);            // t clamped to [0, 1]
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float v);     // clamped to [0, 1]; 0 when a == b
float repeat(float t, float length);              // wraps into [0, length]
float pingPong(float t, float length);
float deltaAngle(float a, float b);               // shortest turn from a to b, in (-180, 180]
float lerpAngle(float a, float b, float t);
float moveTowards(float current, float target, float maxDelta);
float moveTowardsAngle(float current, float target, float maxDelta);
float sign(float x);                              // +1 for zero
float roundHalfEven(float x);
int roundToInt(float x);                          // half to even, saturating
bool approximately(float a, float b);

// Critically damped smoothing. With dt == 0 the current value comes back and velocity is kept.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float dt);
float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float dt);
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                float dt);

// ---- vectors ----
Vec3 lerp(Vec3 a, Vec3 b, float t);
Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t);
float magnitude(Vec3 v);
float sqrMagnitude(Vec3 v);
float distance(Vec3 a, Vec3 b);
Vec3 clampMagnitude(Vec3 v, float maxLength);
Vec3 normalizeSafe(Vec3 v);                       // zero when |v| <= 1e-5
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
float angleBetween(Vec3 from, Vec3 to);           // [0, 180]; 0 when either is zero
float signedAngle(Vec3 from, Vec3 to, Vec3 axis); // positive when from turns to `to` about axis

// ---- rotations ----
// Products apply the right-hand side first: (a * b) * v == a * (b * v).
Quat eulerToQuat(Vec3 degrees);                   // yaw(y) * pitch(x) * roll(z)
Vec3 quatToEuler(Quat q);                         // each angle in [0, 360); pitch in [0,90]∪[270,360)
Quat angleAxis(float degrees, Vec3 axis);         // identity for a zero axis
Quat lookRotation(Vec3 forward, Vec3 up = Vec3(0.0f, 1.0f, 0.0f));
bool rotationsEqual(Quat a, Quat b);              // |dot| > 1 - 1e-6
float angleBetween(Quat a, Quat b);               // degrees; 0 when rotationsEqual
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
Quat slerp(Quat a, Quat b, float t);              // t clamped, shortest way round
Vec3 forwardOf(Quat q);
Vec3 rightOf(Quat q);
Vec3 upOf(Quat q);
Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);

}  // namespace hs
