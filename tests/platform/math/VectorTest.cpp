/*
 * Checks the vector helpers for length, stepping, angles and smoothing. Exact comparison is used
 * where a result must be the target or the untouched input itself, and a tolerance where it comes
 * out of arithmetic. The smoothing tests tie the vector form to the scalar one and then cover what
 * only a vector can do, such as moving sideways to its target.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/math/Math.h"
#include "platform/math/MathTestUtil.h"

namespace hs {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(VectorMath, LengthsAndClamping) {
  EXPECT_FLOAT_EQ(magnitude(Vec3(3, 4, 0)), 5.0f);
  EXPECT_FLOAT_EQ(sqrMagnitude(Vec3(3, 4, 0)), 25.0f);
  EXPECT_FLOAT_EQ(distance(Vec3(1, 1, 1), Vec3(1, 4, 5)), 5.0f);
  // The length 5 is cut to 2, so each component is scaled by 2/5: 3 becomes 1.2 and 4 becomes 1.6.
  EXPECT_TRUE(vecNear(clampMagnitude(Vec3(3, 4, 0), 2.0f), Vec3(1.2f, 1.6f, 0)));
  EXPECT_TRUE(vecNear(clampMagnitude(Vec3(3, 4, 0), 10.0f), Vec3(3, 4, 0)));
  EXPECT_TRUE(vecNear(normalizeSafe(Vec3(0, 0, 2)), Vec3(0, 0, 1)));
  // A vector this short has no dependable direction and gives exactly zero, like the zero vector
  // itself.
  EXPECT_EQ(normalizeSafe(Vec3(1e-6f, 0, 0)), Vec3(0));
  EXPECT_EQ(normalizeSafe(Vec3(0)), Vec3(0));
}

TEST(VectorMath, MoveTowardsStopsAtTarget) {
  EXPECT_TRUE(vecNear(moveTowards(Vec3(0), Vec3(0, 0, 10), 3.0f), Vec3(0, 0, 3)));
  // The offset (1, 2, 2) is 3 long, just the step allowed, so the target must be hit exactly.
  EXPECT_EQ(moveTowards(Vec3(0), Vec3(1, 2, 2), 3.0f), Vec3(1, 2, 2));
  // No distance and no step: scaling by step over distance would be 0/0 here.
  EXPECT_EQ(moveTowards(Vec3(1), Vec3(1), 0.0f), Vec3(1));
}

TEST(VectorMath, AnglesBetweenDirections) {
  const Vec3 right(1, 0, 0), up(0, 1, 0), forward(0, 0, 1);
  EXPECT_FLOAT_EQ(angleBetween(right, forward), 90.0f);
  EXPECT_FLOAT_EQ(angleBetween(right, -right), 180.0f);
  EXPECT_FLOAT_EQ(angleBetween(right, right * 5.0f), 0.0f);
  EXPECT_FLOAT_EQ(angleBetween(Vec3(0), right), 0.0f);
  EXPECT_NEAR(angleBetween(forward, Vec3(1, 0, 1)), 45.0f, 1e-5f);
  // Turning forward towards right is a positive turn about up.
  EXPECT_FLOAT_EQ(signedAngle(forward, right, up), 90.0f);
  EXPECT_FLOAT_EQ(signedAngle(right, forward, up), -90.0f);
  EXPECT_FLOAT_EQ(signedAngle(right, forward, -up), 90.0f);
}

TEST(VectorMath, SmoothDampMatchesTheScalarFormAlongItsDirection) {
  // Along one direction the vector form is the scalar form scaled, maxSpeed clamp included.
  const Vec3 dir(0.6f, 0.8f, 0.0f);
  // The limit has to act on the length of the offset. Cutting (6, 8) to 2 per component would give
  // (2, 2) and bend the direction.
  for (float maxSpeed : {kInf, 2.0f}) {
    SCOPED_TRACE(maxSpeed);
    Vec3 v(0);
    float sv = 0.0f;
    const Vec3 out = smoothDamp(Vec3(0), dir * 10.0f, v, 1.0f, maxSpeed, 0.1f);
    const float s = smoothDamp(0.0f, 10.0f, sv, 1.0f, maxSpeed, 0.1f);
    EXPECT_TRUE(vecNear(out, dir * s));
    EXPECT_TRUE(vecNear(v, dir * sv));
  }
}

TEST(VectorMath, SmoothDampLandsOnOvershootAndHoldsOnPause) {
  Vec3 v(100, 0, 0);
  // At speed 100 the step would pass the target, so the point lands on it and the velocity is
  // cleared.
  EXPECT_EQ(smoothDamp(Vec3(0), Vec3(1, 0, 0), v, 1.0f, kInf, 0.1f), Vec3(1, 0, 0));
  EXPECT_EQ(v, Vec3(0));

  // A sideways velocity does not carry the point past the target along the line to it.
  v = Vec3(0, 100, 0);
  const Vec3 out = smoothDamp(Vec3(0), Vec3(1, 0, 0), v, 1.0f, kInf, 0.1f);
  EXPECT_LT(out.x, 1.0f);
  EXPECT_GT(out.y, 0.0f);

  v = Vec3(1, 2, 3);
  // With a zero time step neither the position nor the velocity may change, although the target is
  // elsewhere.
  EXPECT_EQ(smoothDamp(Vec3(4, 5, 6), Vec3(0), v, 1.0f, kInf, 0.0f), Vec3(4, 5, 6));
  EXPECT_EQ(v, Vec3(1, 2, 3));
}

}  // namespace
}  // namespace hs
