/*
 * Checks the scalar helpers for interpolation, wrapping, stepping, rounding and smoothing, mostly
 * through tables of inputs and expected results. The rows concentrate on the edges: zero-width
 * ranges, negative input, half turns, ties and overshoot. The angle helpers are held to the short
 * way round, and the smoothing tests also follow the velocity that smoothDamp reads and writes
 * through its reference argument.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/math/Math.h"

namespace hs {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(ScalarMath, LerpClampsAndInverseLerpMirrorsIt) {
  EXPECT_FLOAT_EQ(lerp(2.0f, 6.0f, 0.25f), 3.0f);
  EXPECT_FLOAT_EQ(lerp(2.0f, 6.0f, -1.0f), 2.0f);
  EXPECT_FLOAT_EQ(lerp(2.0f, 6.0f, 3.0f), 6.0f);
  EXPECT_FLOAT_EQ(lerpUnclamped(2.0f, 6.0f, 1.5f), 8.0f);
  EXPECT_FLOAT_EQ(inverseLerp(2.0f, 6.0f, 3.0f), 0.25f);
  EXPECT_FLOAT_EQ(inverseLerp(2.0f, 6.0f, 9.0f), 1.0f);
  // A range of zero width has no position to invert, so the answer is fixed at 0 where the plain
  // formula would divide by zero.
  EXPECT_FLOAT_EQ(inverseLerp(4.0f, 4.0f, 9.0f), 0.0f);
}

TEST(ScalarMath, RepeatPingPongAndDeltaAngle) {
  struct Case {
    float t, length, repeated, pingPonged;
  };
  // pingPong runs up and back over twice the length. For 370 over 360 it is 720 - 370 = 350; for 5
  // over 2, one full cycle of 4 is dropped and 1 remains.
  const Case cases[] = {
      {370.0f, 360.0f, 10.0f, 350.0f}, {-10.0f, 360.0f, 350.0f, 10.0f},
      {720.0f, 360.0f, 0.0f, 0.0f},    {-0.5f, 2.0f, 1.5f, 0.5f},
      {5.0f, 2.0f, 1.0f, 1.0f},        {3.0f, 2.0f, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.t << " over " << c.length);
    EXPECT_FLOAT_EQ(repeat(c.t, c.length), c.repeated);
    EXPECT_FLOAT_EQ(pingPong(c.t, c.length), c.pingPonged);
  }

  struct Turn {
    float a, b, delta;
  };
  // Results lie above -180 and go up to and including 180, so a half turn is +180 whichever way it
  // is written. Whole turns drop out: 1080 to 90 is 90.
  const Turn turns[] = {{0, 90, 90},   {0, 270, -90},  {10, 350, -20}, {350, 10, 20},
                        {0, 180, 180}, {0, -180, 180}, {1080, 90, 90}, {-45, 45, 90}};
  for (const Turn& t : turns) {
    SCOPED_TRACE(testing::Message() << t.a << " -> " << t.b);
    EXPECT_FLOAT_EQ(deltaAngle(t.a, t.b), t.delta);
  }
  // The blend is not wrapped back below 360: halfway along the 20 degrees from 350 comes out as
  // 360, not 0.
  EXPECT_FLOAT_EQ(lerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
}

TEST(ScalarMath, MoveTowardsStopsAtTarget) {
  EXPECT_FLOAT_EQ(moveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(moveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  EXPECT_FLOAT_EQ(moveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  EXPECT_FLOAT_EQ(moveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  // Once the target is within reach it is returned as given, 10 and not the equivalent 370.
  EXPECT_FLOAT_EQ(moveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
}

TEST(ScalarMath, SignAndRoundingHalfToEven) {
  EXPECT_EQ(sign(0.0f), 1.0f);
  EXPECT_EQ(sign(-0.0f), 1.0f);
  EXPECT_EQ(sign(-3.0f), -1.0f);
  EXPECT_EQ(sign(0.1f), 1.0f);

  struct Case {
    float in;
    int out;
  };
  // Ties go to the even neighbour, so 2.5 and 1.5 both give 2, and -0.5 gives 0.
  const Case cases[] = {{2.5f, 2},   {3.5f, 4},   {-2.5f, -2}, {0.5f, 0},  {1.5f, 2},
                        {-1.5f, -2}, {-0.5f, 0},  {2.4f, 2},   {2.6f, 3},  {-2.6f, -3},
                        {0.0f, 0},   {1e7f, 10000000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(roundHalfEven(c.in), static_cast<float>(c.out));
    EXPECT_EQ(roundToInt(c.in), c.out);
  }
  // Converting an out-of-range float to int is undefined in C++, so the result has to be capped
  // before the cast.
  EXPECT_EQ(roundToInt(1e20f), std::numeric_limits<int>::max());
}

TEST(ScalarMath, ApproximatelyIsRelative) {
  EXPECT_TRUE(approximately(1.0f, 1.0f + 5e-7f));
  EXPECT_FALSE(approximately(1.0f, 1.00001f));
  EXPECT_TRUE(approximately(1000000.0f, 1000000.5f));
  EXPECT_TRUE(approximately(0.0f, 0.0f));
  // The tolerance shrinks with the values compared, so next to zero even 1e-10 counts as
  // different.
  EXPECT_FALSE(approximately(0.0f, 1e-10f));
}

// Expected values worked through the smoothing formula by hand (in double precision).
TEST(ScalarMath, SmoothDampFollowsTheClosedForm) {
  struct Case {
    float current, target, velocity, smoothTime, maxSpeed, dt, out, velocityOut;
  };
  // In the second row the offset of 10 is cut to maxSpeed * smoothTime = 2, a fifth of it, so both
  // results are a fifth of the first row's.
  const Case cases[] = {
      {0, 10, 0, 1, kInf, 0.1f, 0.1726341f, 3.275789f},
      {0, 10, 0, 1, 2, 0.1f, 0.03452681f, 0.6551577f},      // step limited by maxSpeed
      {5, -5, -3, 0.5f, kInf, 0.02f, 4.915137f, -5.502255f},
      {0, 10, 0, 0.3f, kInf, 0.05f, 0.4445919f, 15.92568f},
      {0, 10, 0, 0, kInf, 0.1f, 9.999989f, 0.2125487f},    // smooth time floored at 1e-4
      {0, 1, 100, 1, kInf, 0.1f, 1, 0},                     // would overshoot: lands, stops
      {0, -1, -100, 1, kInf, 0.1f, -1, 0},
      {3, 7, 2.5f, 1, kInf, 0, 3, 2.5f},                    // paused frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target << " dt " << c.dt);
    float v = c.velocity;
    const float out = smoothDamp(c.current, c.target, v, c.smoothTime, c.maxSpeed, c.dt);
    EXPECT_NEAR(out, c.out, 2e-5f * (1.0f + std::abs(c.out)));
    EXPECT_NEAR(v, c.velocityOut, 2e-5f * (1.0f + std::abs(c.velocityOut)));
  }
}

TEST(ScalarMath, SmoothDampAngleTakesTheShortWayRound) {
  float v = 0.0f;
  const float out = smoothDampAngle(350.0f, 10.0f, v, 1.0f, kInf, 0.1f);
  // Same as smoothing 350 towards 370.
  float ref = 0.0f;
  // The smoothed angle also runs on past 360 without wrapping, so callers may see values outside 0
  // to 360.
  EXPECT_FLOAT_EQ(out, smoothDamp(350.0f, 370.0f, ref, 1.0f, kInf, 0.1f));
  EXPECT_FLOAT_EQ(v, ref);
  EXPECT_GT(out, 350.0f);
}

}  // namespace
}  // namespace hs
