/*
 * Pins Random to known number sequences and checks the limits of what it draws from them.
 * Sequences are compared exactly, while ranges and shapes are judged over many draws from fixed
 * seeds, so a result repeats from run to run. A float range can return both of its ends, an
 * integer range leaves out its second argument, and both accept their ends in reverse order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include "platform/math/Random.h"

namespace hs {
namespace {

TEST(Random, MatchesTheReferenceSequenceAndReplaysASeed) {
  // Published first outputs of PCG32 for state 42 on stream 54.
  Random rng(42);
  const uint32_t reference[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
  for (uint32_t expected : reference) EXPECT_EQ(rng.nextU32(), expected);

  // The default seed is 1; pinned so a change to seeding cannot pass unnoticed.
  Random byDefault;
  const uint32_t seedOne[] = {0x9b6bdda9u, 0x0c31fc48u, 0xce97f8efu, 0x822c03d4u};
  for (uint32_t expected : seedOne) EXPECT_EQ(byDefault.nextU32(), expected);

  rng.seed(42);
  EXPECT_EQ(rng.nextU32(), reference[0]);
  Random a(99), b(99), c(100);
  // Mixed float and integer draws must move both generators on alike, or the equal seeds drift
  // apart in a later round.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(a.value(), b.value());
    EXPECT_EQ(a.range(-5, 5), b.range(-5, 5));
  }
  EXPECT_NE(Random(99).nextU32(), c.nextU32());
}

TEST(Random, FloatRangeIncludesBothEnds) {
  EXPECT_EQ(Random::unitFromBits(0), 0.0f);
  EXPECT_EQ(Random::unitFromBits(0xFFFFFFFFu), 1.0f);

  Random rng(3);
  float lo = 10.0f, hi = -10.0f;
  for (int i = 0; i < 10000; ++i) {
    const float v = rng.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    const float r = rng.range(5.0f, -3.0f);  // reversed on purpose
    ASSERT_GE(r, -3.0f);
    ASSERT_LE(r, 5.0f);
    lo = std::min(lo, r);
    hi = std::max(hi, r);
  }
  // The range is 8 wide, so the last 0.01 at each end should receive about 12 of the 10000 draws.
  EXPECT_LT(lo, -2.99f);
  EXPECT_GT(hi, 4.99f);

  // Two neighbouring floats: both must come up.
  const float a = 1.0f, b = std::nextafter(1.0f, 2.0f);
  std::set<float> seen;
  for (int i = 0; i < 64; ++i) {
    const float r = rng.range(a, b);
    ASSERT_TRUE(r == a || r == b);
    seen.insert(r);
  }
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(rng.range(2.5f, 2.5f), 2.5f);
}

TEST(Random, IntegerRangeExcludesTheUpperBound) {
  struct Case {
    int32_t lo, hi, min, max;
  };
  // For 5 and 2 the first argument still counts and the second does not: 3, 4, 5. Equal ends give
  // that value, not an empty range.
  const Case cases[] = {{0, 3, 0, 2}, {-2, 2, -2, 1}, {5, 2, 3, 5}, {7, 7, 7, 7}};
  Random rng(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
    std::set<int32_t> seen;
    for (int i = 0; i < 500; ++i) seen.insert(rng.range(c.lo, c.hi));
    EXPECT_EQ(*seen.begin(), c.min);
    EXPECT_EQ(*seen.rbegin(), c.max);
    // The count reveals a hole between the two ends, which the checks on min and max would miss.
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min + 1));
  }
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // The width here is 2^32 - 1, so computing hi - lo in int32_t would overflow.
  for (int i = 0; i < 100; ++i) ASSERT_LT(rng.range(kMin, kMax), kMax);
}

TEST(Random, GeometricSamplesStayInShape) {
  Random rng(11);
  for (int i = 0; i < 1000; ++i) {
    const Vec2 c = rng.insideUnitCircle();
    ASSERT_LE(glm::dot(c, c), 1.0f);
    const Vec3 s = rng.insideUnitSphere();
    ASSERT_LE(glm::dot(s, s), 1.0f);
    ASSERT_NEAR(glm::length(rng.onUnitSphere()), 1.0f, 1e-6f);
    ASSERT_NEAR(glm::length(rng.rotationUniform()), 1.0f, 1e-6f);
  }
  // The samplers cover the whole shape, not one quadrant.
  int positiveX = 0;
  for (int i = 0; i < 1000; ++i) positiveX += rng.onUnitSphere().x > 0.0f ? 1 : 0;
  // About 500 hits are expected with a standard deviation near 16, which puts both bounds some six
  // deviations out.
  EXPECT_GT(positiveX, 400);
  EXPECT_LT(positiveX, 600);
}

}  // namespace
}  // namespace hs
