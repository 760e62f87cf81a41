/*
 * Checks the geometry that imageFillFan() produces for partly filled images, without opening a
 * window. The parameterised test reduces each fan to its area and centroid through shapeOf() and
 * compares them with values worked out by hand, so a case doesn't depend on how many vertices the
 * fan has or where it starts. A separate test pins exact corners and texture coordinates for one
 * horizontal fill.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "desktop/ImageFill.h"

namespace hs {
namespace {

// Area and centroid of a triangle fan.
struct FanShape {
  float area = 0.0f;
  Vec2 centroid{0.0f};
};

FanShape shapeOf(const std::vector<FillVertex>& fan) {
  FanShape shape;
  // Writing i + 1 < size() avoids the unsigned wrap that size() - 1 would have on an empty fan;
  // fewer than three vertices give zero area.
  for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
    const Vec2 a = fan[0].position;
    const Vec2 b = fan[i].position;
    const Vec2 c = fan[i + 1].position;
    // Half the cross product of two edges. abs() drops the winding, so clockwise and
    // counter-clockwise fans measure alike, but triangles that overlap are counted twice and show
    // up as too much area.
    const float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    shape.area += area;
    // A triangle's centroid is the mean of its corners; weighting by area lets the sum be divided
    // by the total afterwards.
    shape.centroid += (a + b + c) / 3.0f * area;
  }
  // An empty shape keeps the centroid (0, 0) instead of dividing by zero.
  if (shape.area > 0.0f) shape.centroid /= shape.area;
  return shape;
}

struct FillCase {
  UiFillMethod method;
  UiFillOrigin origin;
  bool clockwise;
  float amount;
  float expectedArea;      // of the 200 x 100 rect at (0, 0)
  Vec2 expectedCentroid;
};

void PrintTo(const FillCase& c, std::ostream* out) {
  // Indexed by enum value, so both lists have to keep the order of the enumerators.
  static const char* const kMethods[] = {"Horizontal", "Vertical", "Radial360"};
  static const char* const kOrigins[] = {"Left", "Right", "Bottom", "Top"};
  *out << kMethods[static_cast<int>(c.method)] << "_" << kOrigins[static_cast<int>(c.origin)]
       << (c.clockwise ? "_cw_" : "_ccw_") << static_cast<int>(std::lround(c.amount * 100.0f));
}

class ImageFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFillTest, CoversTheFilledPart) {
  const FillCase& c = GetParam();
  UiImage image;
  image.rect = {0, 0, 200, 100};
  image.fillMethod = c.method;
  image.fillOrigin = c.origin;
  image.clockwise = c.clockwise;
  image.fillAmount = c.amount;
  const FanShape shape = shapeOf(imageFillFan(image));
  EXPECT_NEAR(shape.area, c.expectedArea, 0.5f);
  // A shape without area has no centroid to compare.
  if (c.expectedArea > 0.0f) {
    EXPECT_NEAR(shape.centroid.x, c.expectedCentroid.x, 0.5f);
    EXPECT_NEAR(shape.centroid.y, c.expectedCentroid.y, 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFillTest,
    ::testing::Values(
        FillCase{UiFillMethod::Horizontal, UiFillOrigin::Left, true, 0.6f, 12000, {60, 50}},
        FillCase{UiFillMethod::Horizontal, UiFillOrigin::Right, true, 0.25f, 5000, {175, 50}},
        FillCase{UiFillMethod::Vertical, UiFillOrigin::Bottom, true, 0.5f, 10000, {100, 75}},
        FillCase{UiFillMethod::Vertical, UiFillOrigin::Top, true, 0.2f, 4000, {100, 10}},
        // Radial: a quarter from the top clockwise is the top-right quadrant.
        FillCase{UiFillMethod::Radial360, UiFillOrigin::Top, true, 0.25f, 5000, {150, 25}},
        FillCase{UiFillMethod::Radial360, UiFillOrigin::Top, false, 0.25f, 5000, {50, 25}},
        FillCase{UiFillMethod::Radial360, UiFillOrigin::Bottom, true, 0.5f, 10000, {50, 50}},
        FillCase{UiFillMethod::Radial360, UiFillOrigin::Left, true, 0.5f, 10000, {100, 25}},
        FillCase{UiFillMethod::Radial360, UiFillOrigin::Right, true, 0.75f, 15000,
                 {100.0f - 50.0f / 3.0f * 1.0f, 50.0f + 25.0f / 3.0f * 1.0f}},
        FillCase{UiFillMethod::Radial360, UiFillOrigin::Top, true, 0.0f, 0, {0, 0}},
        FillCase{UiFillMethod::Radial360, UiFillOrigin::Top, true, 1.5f, 20000, {100, 50}}));

// Half of the 100 wide rect ends at x 60, and half of the u range 0.5 to 1 ends at 0.75; v keeps
// its full range. If u weren't cut along with the position, the picture would be squeezed into the
// filled part.
TEST(ImageFill, TextureCoordinatesFollowTheVisiblePart) {
  UiImage image;
  image.rect = {10, 20, 100, 50};
  image.uvMin = {0.5f, 0.0f};
  image.uvMax = {1.0f, 1.0f};
  image.fillAmount = 0.5f;
  image.fillMethod = UiFillMethod::Horizontal;
  const std::vector<FillVertex> fan = imageFillFan(image);
  ASSERT_EQ(fan.size(), 4u);
  EXPECT_EQ(fan[0].position, Vec2(10, 20));
  EXPECT_EQ(fan[0].uv, Vec2(0.5f, 0.0f));
  EXPECT_EQ(fan[2].position, Vec2(60, 70));
  EXPECT_EQ(fan[2].uv, Vec2(0.75f, 1.0f));
}

}  // namespace
}  // namespace hs
