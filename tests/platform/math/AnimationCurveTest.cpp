/*
 * Checks curve evaluation against values worked out by hand from cubic Hermite interpolation,
 * along with how keys are kept in order. Outside its keys a curve holds the nearest end value, and
 * an infinite tangent turns a segment into a step.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/math/AnimationCurve.h"

namespace hs {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(AnimationCurve, FlatKeysGiveTheSmoothStepAndHoldTheEnds) {
  // Keys given as time and value alone have zero tangents, which reduces the cubic to 3t² - 2t³.
  const AnimationCurve curve({Keyframe{0, 0}, Keyframe{1, 1}});
  for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f}) {
    SCOPED_TRACE(t);
    EXPECT_NEAR(curve.evaluate(t), 3 * t * t - 2 * t * t * t, 1e-6f);
  }
  EXPECT_EQ(curve.evaluate(-1.0f), 0.0f);
  EXPECT_EQ(curve.evaluate(2.0f), 1.0f);

  const AnimationCurve ease = AnimationCurve::easeInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.evaluate(0.25f), curve.evaluate(0.25f));
}

TEST(AnimationCurve, TangentsAreSlopesScaledBySegmentLength) {
  struct Case {
    Keyframe k0, k1;
    float t, expected;
  };
  // Each key is time, value, in-tangent, out-tangent. Halfway through a segment the tangent weight
  // is 0.125, so slope 1 over length 2 gives 0.125 * 1 * 2 = 0.25, negative for the in-tangent.
  const Case cases[] = {
      {{0, 0, 0, 1}, {2, 0, 0, 0}, 1.0f, 0.25f},   // out-tangent of the first key
      {{0, 0, 0, 0}, {2, 0, 1, 0}, 1.0f, -0.25f},  // in-tangent of the second key
      {{1, 2, 0, 0}, {3, 6, 0, 0}, 2.0f, 4.0f},    // midpoint of a flat pair
      {{0, 5, 0, kInf}, {1, 9, 0, 0}, 0.5f, 5.0f},  // infinite tangents step
      {{0, 5, 0, 0}, {1, 9, -kInf, 0}, 0.99f, 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t=" << c.t);
    EXPECT_NEAR(AnimationCurve({c.k0, c.k1}).evaluate(c.t), c.expected, 1e-6f);
  }
  const AnimationCurve line = AnimationCurve::linear(0, 0, 2, 4);
  for (float t : {0.0f, 0.3f, 1.0f, 1.7f, 2.0f}) EXPECT_NEAR(line.evaluate(t), 2 * t, 1e-5f);
}

TEST(AnimationCurve, KeysStaySortedAndDegenerateCurvesHold) {
  AnimationCurve curve;
  // An empty curve evaluates to 0, and a curve with one key to that key's value everywhere.
  EXPECT_EQ(curve.evaluate(0.5f), 0.0f);
  curve.addKey({2, 8});
  EXPECT_EQ(curve.evaluate(-5.0f), 8.0f);
  EXPECT_EQ(curve.evaluate(5.0f), 8.0f);
  curve.addKey({0, 0});
  curve.addKey({1, 4});
  ASSERT_EQ(curve.keys().size(), 3u);
  EXPECT_EQ(curve.keys()[0].time, 0.0f);
  EXPECT_EQ(curve.keys()[1].time, 1.0f);
  EXPECT_EQ(curve.keys()[2].time, 2.0f);
  EXPECT_FLOAT_EQ(curve.evaluate(1.0f), 4.0f);
  // Halfway between 4 and 8 with flat tangents.
  EXPECT_FLOAT_EQ(curve.evaluate(1.5f), 6.0f);

  const AnimationCurve unsorted({Keyframe{1, 1}, Keyframe{0, 0}});
  EXPECT_EQ(unsorted.keys()[0].time, 0.0f);
  EXPECT_NEAR(unsorted.evaluate(0.5f), 0.5f, 1e-6f);

  // Equal start and end times leave no segment to divide by, so one key with the start value 3
  // remains.
  EXPECT_EQ(AnimationCurve::easeInOut(1, 3, 1, 5).keys().size(), 1u);
  EXPECT_EQ(AnimationCurve::linear(1, 3, 1, 5).evaluate(7.0f), 3.0f);
}

}  // namespace
}  // namespace hs
