// NaN and infinite inputs, as a broken frame time or a bad value from content would give them:
// the helpers answer with a defined value instead of reading past a table or passing NaN on.

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/math/AnimationCurve.h"
#include "platform/math/Math.h"

namespace hs {
namespace {

// NaN compares unequal even to itself, so an EXPECT_EQ against a defined value also fails when NaN
// leaks through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(NonFiniteInputs, ScalarHelpersGiveDefinedValues) {
  struct Case {
    const char* what;
    // Wrapped in a function so that the call runs inside the loop, after SCOPED_TRACE has named
    // the row.
    std::function<float()> call;
    float expected;
  };
  // A NaN amount or step counts as zero, so interpolation and movement stay at the start, while an
  // infinite one goes to the target. Rounding negative infinity to int stops at the lowest 32-bit
  // value, which a float holds exactly.
  const Case cases[] = {
      {"clamp of NaN", [] { return clamp(kNaN, 2.0f, 5.0f); }, 2.0f},
      {"lerp at NaN", [] { return lerp(2.0f, 6.0f, kNaN); }, 2.0f},
      {"lerp at infinity", [] { return lerp(2.0f, 6.0f, kInf); }, 6.0f},
      {"inverse lerp of NaN", [] { return inverseLerp(2.0f, 6.0f, kNaN); }, 0.0f},
      {"repeat of NaN", [] { return repeat(kNaN, 360.0f); }, 0.0f},
      {"repeat of infinity", [] { return repeat(kInf, 360.0f); }, 0.0f},
      {"ping-pong of infinity", [] { return pingPong(-kInf, 2.0f); }, 0.0f},
      {"delta angle to NaN", [] { return deltaAngle(10.0f, kNaN); }, 0.0f},
      {"lerp angle at NaN", [] { return lerpAngle(350.0f, 10.0f, kNaN); }, 350.0f},
      {"move towards by NaN", [] { return moveTowards(1.0f, 5.0f, kNaN); }, 1.0f},
      {"move towards by infinity", [] { return moveTowards(1.0f, 5.0f, kInf); }, 5.0f},
      {"round NaN to int", [] { return static_cast<float>(roundToInt(kNaN)); }, 0.0f},
      {"round infinity to int", [] { return static_cast<float>(roundToInt(-kInf)); }, -2147483648.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.call(), c.expected);
  }
}

TEST(NonFiniteInputs, SmoothingHoldsOrRecoversAndKeepsVelocityFinite) {
  struct Case {
    const char* what;
    float current, target, velocity, smoothTime, maxSpeed, dt;
    float out, velocityAfter;
  };
  // The rows that hold return the current value 3 and leave the velocity at 2, so motion can go on
  // with the next good frame. A NaN current value has nothing to hold, so it jumps to the target 7
  // and the velocity becomes 0.
  const Case cases[] = {
      {"NaN frame time holds", 3, 7, 2, 1, kInf, kNaN, 3, 2},
      {"infinite frame time holds", 3, 7, 2, 1, kInf, kInf, 3, 2},
      {"NaN target holds", 3, kNaN, 2, 1, kInf, 0.1f, 3, 2},
      {"infinite smooth time holds", 3, 7, 2, kInf, kInf, 0.1f, 3, 2},
      {"NaN current lands on the target", kNaN, 7, 2, 1, kInf, 0.1f, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // smoothDamp writes the velocity back through its argument, so it needs a variable of its own
    // for each row.
    float v = c.velocity;
    EXPECT_EQ(smoothDamp(c.current, c.target, v, c.smoothTime, c.maxSpeed, c.dt), c.out);
    EXPECT_EQ(v, c.velocityAfter);
    Vec3 vv(c.velocity, 0, 0);
    // The vector overload must agree with the scalar one; the motion is along x, and y and z have
    // to stay 0.
    EXPECT_EQ(smoothDamp(Vec3(c.current, 0, 0), Vec3(c.target, 0, 0), vv, c.smoothTime, c.maxSpeed, c.dt),
              Vec3(c.out, 0, 0));
    EXPECT_EQ(vv, Vec3(c.velocityAfter, 0, 0));
  }
  // A NaN velocity (left by older code or a bad frame) starts again from rest.
  float v = kNaN;
  float ref = 0.0f;
  // Two replacements at once: the NaN velocity acts like 0 and the NaN speed limit like no limit,
  // so the result and the final velocity both equal those of the reference call.
  EXPECT_EQ(smoothDamp(0.0f, 10.0f, v, 1.0f, kNaN, 0.1f), smoothDamp(0.0f, 10.0f, ref, 1.0f, kInf, 0.1f));
  EXPECT_EQ(v, ref);
  float a = 0.0f;
  // A NaN target angle holds the current one, and 350 comes back as it is, not wrapped to -10.
  EXPECT_EQ(smoothDampAngle(350.0f, kNaN, a, 1.0f, kInf, 0.1f), 350.0f);
}

TEST(NonFiniteInputs, VectorsAndRotationsFallBackToZeroOrIdentity) {
  const Vec3 nan(kNaN, 0, 0);
  const Vec3 inf(kInf, 0, 0);
  // The first argument is w, so this is no rotation.
  const Quat identity(1, 0, 0, 0);
  // Neither input has a usable direction: dividing an infinite vector by its infinite length would
  // give NaN.
  EXPECT_EQ(normalizeSafe(nan), Vec3(0));
  EXPECT_EQ(normalizeSafe(inf), Vec3(0));
  EXPECT_EQ(clampMagnitude(nan, 1.0f), Vec3(0));
  EXPECT_EQ(moveTowards(Vec3(1, 0, 0), Vec3(5, 0, 0), kNaN), Vec3(1, 0, 0));
  EXPECT_EQ(lerp(Vec3(1, 0, 0), Vec3(5, 0, 0), kNaN), Vec3(1, 0, 0));
  EXPECT_EQ(angleBetween(nan, Vec3(0, 0, 1)), 0.0f);
  EXPECT_EQ(angleAxis(kNaN, Vec3(0, 1, 0)), identity);
  EXPECT_EQ(eulerToQuat(Vec3(0, kInf, 0)), identity);
  EXPECT_EQ(lookRotation(nan), identity);
  EXPECT_EQ(quatToEuler(Quat(kNaN, 0, 0, 0)), Vec3(0));
  const Quat turned = eulerToQuat({0, 90, 0});
  // As with the scalars, a NaN step does not turn at all, and an infinite step stops at the target
  // without overshooting.
  EXPECT_TRUE(rotationsEqual(rotateTowards(identity, turned, kNaN), identity));
  EXPECT_TRUE(rotationsEqual(rotateTowards(identity, turned, kInf), turned));
  EXPECT_TRUE(rotationsEqual(slerp(identity, turned, kNaN), identity));
  EXPECT_EQ(angleBetween(Quat(kNaN, 0, 0, 0), turned), 0.0f);
}

TEST(NonFiniteInputs, CurvesHoldTheirEndsAndIgnoreKeysWithoutAPlace) {
  // The keys at NaN and infinity are dropped, leaving times 0 and 2. NaN cannot be ordered against
  // other times, so keeping it would upset the sorting that evaluation relies on.
  const AnimationCurve curve({Keyframe{0, 1}, Keyframe{kNaN, 9}, Keyframe{2, 5}, Keyframe{kInf, 7}});
  ASSERT_EQ(curve.keys().size(), 2u);
  // A NaN time is answered with the first key's value, the same as any time before the curve
  // begins.
  EXPECT_EQ(curve.evaluate(kNaN), 1.0f);
  EXPECT_EQ(curve.evaluate(-kInf), 1.0f);
  EXPECT_EQ(curve.evaluate(kInf), 5.0f);
  AnimationCurve added;
  // addKey applies the same rule as the constructor, so the curve stays empty and evaluates to 0.
  added.addKey(Keyframe{kNaN, 3});
  EXPECT_TRUE(added.keys().empty());
  EXPECT_EQ(added.evaluate(kNaN), 0.0f);
}

}  // namespace
}  // namespace hs
