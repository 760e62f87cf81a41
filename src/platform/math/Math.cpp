/*
 * Scalar, vector and rotation helpers over glm, many of which give a defined result for NaN,
 * infinite or zero-length input so that one bad frame does not spread. Angles go in and out in
 * degrees. The larger functions lean on the small ones: angle helpers on repeat(), both smoothings
 * on dampTerms(), rotations on normalizeSafe(), whose zero vector means "no direction". Nothing is
 * remembered between calls; a smoothing velocity belongs to the caller, who passes the same
 * variable each frame.
 */
#include "platform/math/Math.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

namespace hs {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr double kRadToDegD = 57.29577951308232;

const Vec3 kAxisX(1.0f, 0.0f, 0.0f);
const Vec3 kAxisY(0.0f, 1.0f, 0.0f);
const Vec3 kAxisZ(0.0f, 0.0f, 1.0f);

// Shared by the scalar and vector smoothing so the two cannot drift apart.
struct DampTerms {
  float smoothTime;
  float omega;
  float decay;
};

DampTerms dampTerms(float smoothTime, float dt) {
  DampTerms d{};
  // The floor keeps a zero or negative smoothing time from dividing by zero below.
  d.smoothTime = std::max(0.0001f, smoothTime);
  d.omega = 2.0f / d.smoothTime;
  const float x = d.omega * dt;
  d.decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  return d;
}

// Maps radians to degrees in [0, 360); a hair below 360 would round up to 360 as a float.
float wrapDegrees(double radians) {
  if (!std::isfinite(radians)) return 0.0f;
  double r = std::fmod(radians * kRadToDegD, 360.0);
  // fmod keeps the sign of its input, so -90 becomes 270 here.
  if (r < 0.0) r += 360.0;
  const auto f = static_cast<float>(r);
  return f >= 360.0f ? 0.0f : f;
}

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// ---- scalars ----

// Written so that NaN fails the first test: a NaN clamps to the lower bound, never through.
float clamp(float v, float lo, float hi) { return !(v >= lo) ? lo : (v > hi ? hi : v); }

float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

// A NaN t clamps to 0 and so gives a.
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float inverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return clamp01((v - a) / (b - a));
}

float repeat(float t, float length) {
  // floor rounds downwards, so negative input wraps too: -30 over 360 gives 330. The clamp catches
  // results that rounding pushes just outside.
  return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
  t = repeat(t, length * 2.0f);
  // With length 3, t = 5 stays 5 within the doubled range and folds back to 3 - |5 - 3| = 1.
  return length - std::fabs(t - length);
}

float deltaAngle(float a, float b) {
  float d = repeat(b - a, 360.0f);
  // Picks the shorter way round: from 350 to 10 is 20, from 10 to 350 is 340 and becomes -20.
  // Exactly 180 stays positive.
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowards(float current, float target, float maxDelta) {
  if (std::isnan(maxDelta)) return current;
  // A negative maxDelta fails this test, so the step below leads away from the target.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + sign(target - current) * maxDelta;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
  const float d = deltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  // The result is not wrapped: from 350 towards 10 by 15 gives 365.
  return moveTowards(current, current + d, maxDelta);
}

float sign(float x) { return x >= 0.0f ? 1.0f : -1.0f; }

float roundHalfEven(float x) {
  if (!std::isfinite(x)) return x;
  const float down = std::floor(x);
  const float frac = x - down;  // exact for every float below 2^23
  if (frac > 0.5f) return down + 1.0f;
  if (frac < 0.5f) return down;
  // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
  return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
}

int roundToInt(float x) {
  const float r = roundHalfEven(x);
  if (std::isnan(r)) return 0;
  // Compared with 2^31 because a float cannot hold INT_MAX exactly. Casting a value outside the
  // int range is undefined, so both ends are cut off first.
  if (r >= 2147483648.0f) return INT_MAX;
  if (r < -2147483648.0f) return INT_MIN;
  return static_cast<int>(r);
}

bool approximately(float a, float b) {
  // Relative for ordinary values, about 0.001 near 1000. The tiny floor lets 0 equal 0 under the
  // strict comparison below.
  const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                   std::numeric_limits<float>::denorm_min() * 8.0f);
  return std::fabs(b - a) < tolerance;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float dt) {
  // The closed form divides by dt when it snaps; a paused frame simply holds still. So does a
  // frame whose inputs are not finite: one NaN kept in the velocity would spoil every later frame.
  if (dt == 0.0f || !std::isfinite(dt) || !std::isfinite(target) || !std::isfinite(smoothTime)) return current;
  if (!std::isfinite(current)) {
    velocity = 0.0f;
    return target;
  }
  if (!std::isfinite(velocity)) velocity = 0.0f;
  if (std::isnan(maxSpeed)) maxSpeed = std::numeric_limits<float>::infinity();
  const DampTerms d = dampTerms(smoothTime, dt);
  const float originalTarget = target;
  // Limits speed by limiting the distance the spring sees; an infinite maxSpeed leaves the
  // distance whole.
  const float maxChange = maxSpeed * d.smoothTime;
  const float change = clamp(current - target, -maxChange, maxChange);
  target = current - change;

  // One step of a critically damped spring. From 0 to 10 at rest, with smoothTime 0.2 and dt 0.02,
  // change is -10 and k is -2; velocity becomes about 16.4 and out about 0.17.
  const float k = (velocity + d.omega * change) * dt;
  velocity = (velocity - d.omega * k) * d.decay;
  float out = target + (change + k) * d.decay;

  // Both sides agree when the step has reached or passed the target from where it began. It then
  // lands exactly there, and the velocity comes out as 0.
  if ((originalTarget - current > 0.0f) == (out > originalTarget)) {
    out = originalTarget;
    velocity = (out - originalTarget) / dt;
  }
  return out;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float dt) {
  // Moves the target to its nearest equivalent angle, so the smoothing takes the short way; the
  // result may leave 0 to 360.
  target = current + deltaAngle(current, target);
  return smoothDamp(current, target, velocity, smoothTime, maxSpeed, dt);
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                float dt) {
  if (dt == 0.0f || !std::isfinite(dt) || !finite(target) || !std::isfinite(smoothTime)) return current;
  if (!finite(current)) {
    velocity = Vec3(0.0f);
    return target;
  }
  if (!finite(velocity)) velocity = Vec3(0.0f);
  if (std::isnan(maxSpeed)) maxSpeed = std::numeric_limits<float>::infinity();
  const DampTerms d = dampTerms(smoothTime, dt);
  const Vec3 originalTarget = target;
  // Limited by length rather than per component, so the direction is kept.
  const Vec3 change = clampMagnitude(current - target, maxSpeed * d.smoothTime);
  target = current - change;

  const Vec3 k = (velocity + d.omega * change) * dt;
  velocity = (velocity - d.omega * k) * d.decay;
  Vec3 out = target + (change + k) * d.decay;

  // A positive dot means the step ended beyond the target along the line of travel.
  if (glm::dot(originalTarget - current, out - originalTarget) > 0.0f) {
    out = originalTarget;
    velocity = (out - originalTarget) / dt;
  }
  return out;
}

// ---- vectors ----

Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }

Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

float magnitude(Vec3 v) { return std::sqrt(glm::dot(v, v)); }

float sqrMagnitude(Vec3 v) { return glm::dot(v, v); }

float distance(Vec3 a, Vec3 b) { return magnitude(a - b); }

Vec3 clampMagnitude(Vec3 v, float maxLength) {
  const float len = magnitude(v);
  // Also catches finite vectors whose squared length overflows, such as a component of 1e20.
  if (!std::isfinite(len)) return Vec3(0.0f);
  if (len > maxLength) return v / len * maxLength;
  return v;
}

Vec3 normalizeSafe(Vec3 v) {
  const float len = magnitude(v);
  // Written so that a NaN length fails the first test and gives zero as well.
  if (!(len > 1e-5f) || !std::isfinite(len)) return Vec3(0.0f);
  return v / len;
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
  if (std::isnan(maxDelta)) return current;
  const Vec3 d = target - current;
  const float len = magnitude(d);
  // The zero test comes first because a negative maxDelta skips the second one, and the division
  // below needs a length.
  if (len == 0.0f || (maxDelta >= 0.0f && len <= maxDelta)) return target;
  return current + d / len * maxDelta;
}

float angleBetween(Vec3 from, Vec3 to) {
  // atan2 of |cross| and dot stays accurate for tiny angles, where acos of the dot does not.
  const glm::dvec3 a(from);
  const glm::dvec3 b(to);
  const double c = glm::length(glm::cross(a, b));
  const double d = glm::dot(a, b);
  if ((c == 0.0 && d == 0.0) || !std::isfinite(c) || !std::isfinite(d)) return 0.0f;
  return static_cast<float>(std::atan2(c, d) * kRadToDegD);
}

float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  // From x to y is +90 about z and -90 about -z. When the dot is 0, as for parallel vectors,
  // sign() gives the positive angle.
  return angleBetween(from, to) * sign(glm::dot(axis, glm::cross(from, to)));
}

// ---- rotations ----

Quat angleAxis(float degrees, Vec3 axis) {
  const Vec3 n = normalizeSafe(axis);
  // Without a usable axis or angle the result is the identity; this constructor takes w first.
  if (n == Vec3(0.0f) || !std::isfinite(degrees)) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
  return glm::angleAxis(degrees * kDegToRad, n);
}

Quat eulerToQuat(Vec3 degrees) {
  // The rightmost turn applies first: roll about z, then pitch about x, then yaw about y.
  // quatToEuler() undoes this same order.
  return angleAxis(degrees.y, kAxisY) * angleAxis(degrees.x, kAxisX) *
         angleAxis(degrees.z, kAxisZ);
}

Vec3 quatToEuler(Quat qf) {
  const glm::dquat q = glm::normalize(glm::dquat(qf));
  // Yaw and pitch come from where forward ends up; roll is whatever turn about the local
  // forward remains, so the three always recompose to q even next to straight up or down.
  const glm::dvec3 f = q * glm::dvec3(0.0, 0.0, 1.0);
  const double horizontal = std::sqrt(f.x * f.x + f.z * f.z);
  // Straight up or down has no heading, so yaw is set to 0 and roll takes up the whole remaining
  // turn.
  const double yaw = horizontal > 1e-12 ? std::atan2(f.x, f.z) : 0.0;
  // Negated because a positive turn about x tips forward downwards.
  const double pitch = std::atan2(-f.y, horizontal);

  const glm::dquat yawQ = glm::angleAxis(yaw, glm::dvec3(0.0, 1.0, 0.0));
  const glm::dquat pitchQ = glm::angleAxis(pitch, glm::dvec3(1.0, 0.0, 0.0));
  const glm::dquat rollQ = glm::conjugate(yawQ * pitchQ) * q;
  // With yaw and pitch removed, only a turn about z is left, whose z and w are the sine and cosine
  // of half the angle.
  const double roll = 2.0 * std::atan2(rollQ.z, rollQ.w);

  return Vec3(wrapDegrees(pitch), wrapDegrees(yaw), wrapDegrees(roll));
}

Quat lookRotation(Vec3 forward, Vec3 up) {
  const Vec3 z = normalizeSafe(forward);
  if (z == Vec3(0.0f)) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
  Vec3 x = normalizeSafe(glm::cross(normalizeSafe(up), z));
  // Up along forward leaves the roll open: fall back to world up, then to world right.
  if (x == Vec3(0.0f)) x = normalizeSafe(glm::cross(kAxisY, z));
  if (x == Vec3(0.0f)) x = kAxisX;
  // In this order the axes form a right-handed set, as a rotation matrix needs. As columns they
  // send the z axis to forward.
  const Vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

// q and -q are the same turn, hence the absolute value. The tolerance treats rotations less than
// about 0.16 degrees apart as equal.
bool rotationsEqual(Quat a, Quat b) { return std::fabs(glm::dot(a, b)) > 1.0f - 1e-6f; }

float angleBetween(Quat a, Quat b) {
  if (rotationsEqual(a, b)) return 0.0f;
  const glm::dquat r = glm::conjugate(glm::dquat(a)) * glm::dquat(b);
  const double s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
  // The absolute w picks the shorter of the two ways round, so the angle stays within 180.
  const double angle = 2.0 * std::atan2(s, std::fabs(r.w)) * kRadToDegD;
  return std::isfinite(angle) ? static_cast<float>(angle) : 0.0f;
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
  if (std::isnan(maxDegrees)) return from;
  const float angle = angleBetween(from, to);
  // Covers nearly equal rotations too, so repeated calls end exactly on `to`, and the division
  // below never meets a zero.
  if (angle == 0.0f) return to;
  // Of 40 degrees, a step of 10 is the fraction 0.25; the cap at 1 prevents overshooting.
  return glm::normalize(glm::slerp(from, to, std::min(1.0f, maxDegrees / angle)));
}

Quat slerp(Quat a, Quat b, float t) { return glm::normalize(glm::slerp(a, b, clamp01(t))); }

Vec3 forwardOf(Quat q) { return q * kAxisZ; }

Vec3 rightOf(Quat q) { return q * kAxisX; }

Vec3 upOf(Quat q) { return q * kAxisY; }

Mat4 trs(Vec3 position, Quat rotation, Vec3 scale) {
  // Applied from the right: scale in the object's own axes, then rotation, then the move, so the
  // position is neither turned nor scaled.
  return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation) *
         glm::scale(Mat4(1.0f), scale);
}

}  // namespace hs
