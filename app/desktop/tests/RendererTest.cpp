/*
 * Draws real frames through the renderers of GlFixture and judges them by the pixels read back and
 * by the renderer's statistics. The tests cover the demo scene with its HUD, the settings behind
 * each quality level, the visible difference between low and high, and the direction of the world
 * axes. Statistics and captures describe the latest render, so each is read before the next one
 * replaces it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "GlFixture.h"
#include "desktop/demo/DemoTown.h"

namespace hs::test {
namespace {

// The position is a mean in pixels, with y growing downwards. It stays (0, 0) when count is 0, so
// count has to be checked first.
struct Centroid {
  Vec2 position{0.0f};
  int count = 0;
};

// Where the pixels that are clearly of one primary colour sit.
Centroid centroidOf(const RgbaImage& image, int channel) {
  Centroid c;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.at(x, y);
      // The modulo wraps round to the two remaining channels: for blue (2) they are 0 and 1.
      const int other1 = p[(channel + 1) % 3];
      const int other2 = p[(channel + 2) % 3];
      // The margin of 60 over both other channels leaves out greys and strongly mixed colours.
      if (p[channel] > other1 + 60 && p[channel] > other2 + 60) {
        c.position += Vec2(static_cast<float>(x), static_cast<float>(y));
        ++c.count;
      }
    }
  }
  if (c.count > 0) c.position /= static_cast<float>(c.count);
  return c;
}

using RendererTest = GlFixture;

// Smoke test of scene and HUD together. The log is shared with the fixture's setup, so a single
// line logged there or while drawing fails the test.
TEST_F(RendererTest, DemoFrameHasManyColours) {
  const int badge = ui.uploadTexture(64, 64, makeBadgePixels(64));
  renderer.render(buildDemoTown(), kWidth, kHeight);
  ui.render(buildDemoUi(kWidth, kHeight, badge), kWidth, kHeight);
  const RgbaImage frame = capture();
  ASSERT_TRUE(frame.valid());

  std::set<int> colours;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const std::uint8_t* p = frame.at(x, y);
      // Keeps the top four bits of each channel, so slight shading differences fall into one
      // bucket: (255, 128, 0) becomes 0xF80.
      colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
    }
  }
  EXPECT_GE(colours.size(), 100u);
  EXPECT_GT(renderer.stats().instances, 400);
  // Instanced: one call per kind among what stands and one among the flat ground, and the sky.
  EXPECT_LE(renderer.stats().drawCalls, 1 + 2 * kPrimitiveKindCount);
  EXPECT_TRUE(log.lines().empty()) << logText(log);
}

// The level asked for, the level the renderer should settle on, and the statistics expected of a
// frame drawn at that level.
struct QualityCase {
  int requested;
  int quality;
  int sceneWidth;
  int samples;
  bool shadows;
  bool direct;
};

void PrintTo(const QualityCase& c, std::ostream* out) { *out << "requested_" << c.requested; }

// TEST_P needs a parameter interface, which GlFixture lacks, so it is mixed in here.
class QualityTest : public GlFixture, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(QualityTest, NextFrameUsesTheQualitysSettings) {
  const QualityCase& q = GetParam();
  const RenderScene scene = buildDemoTown();
  // A frame at the initial quality comes first, so the second one proves that a change takes
  // effect on a renderer already in use.
  renderer.render(scene, kWidth, kHeight);
  renderer.setQuality(q.requested);
  EXPECT_EQ(renderer.quality(), q.quality);
  renderer.render(scene, kWidth, kHeight);
  EXPECT_EQ(renderer.stats().sceneWidth, q.sceneWidth);
  EXPECT_EQ(renderer.stats().samples, q.samples);
  EXPECT_EQ(renderer.stats().shadows, q.shadows);
  EXPECT_EQ(renderer.stats().direct, q.direct);
}

// Requests outside 0 to 2 are clamped: 7 ends up as 2 and -1 as 0. Level 0 draws the scene at 320,
// half the window's 640.
INSTANTIATE_TEST_SUITE_P(Levels, QualityTest,
                         ::testing::Values(QualityCase{0, 0, 320, 1, false, false},
                                           QualityCase{1, 1, 640, 1, false, true},
                                           QualityCase{2, 2, 640, 4, true, false},
                                           QualityCase{7, 2, 640, 4, true, false},
                                           QualityCase{-1, 0, 320, 1, false, false}));

// Renders the same scene at both levels and compares pixel by pixel. With 640 * 360 = 230400
// pixels, more than 11520 must differ and more than 4608 must be clearly darker at the high level.
TEST_F(RendererTest, LowAndHighQualityLookDifferent) {
  const RenderScene scene = buildDemoTown();
  renderer.setQuality(Renderer3D::kLowQuality);
  renderer.render(scene, kWidth, kHeight);
  const RgbaImage low = capture();
  renderer.setQuality(Renderer3D::kHighQuality);
  renderer.render(scene, kWidth, kHeight);
  const RgbaImage high = capture();
  ASSERT_TRUE(low.valid() && high.valid());

  int different = 0;
  int darkerInHigh = 0;
  // Four bytes per pixel; the inner loop leaves out alpha.
  for (std::size_t i = 0; i < low.pixels.size(); i += 4) {
    int lowSum = 0;
    int highSum = 0;
    bool differs = false;
    for (std::size_t c = 0; c < 3; ++c) {
      differs = differs || std::abs(low.pixels[i + c] - high.pixels[i + c]) > 24;
      lowSum += low.pixels[i + c];
      highSum += high.pixels[i + c];
    }
    different += differs ? 1 : 0;
    // The sums span three channels, so 90 means about 30 per channel on average.
    darkerInHigh += highSum + 90 < lowSum ? 1 : 0;  // in a shadow only the high level casts
  }
  const int total = kWidth * kHeight;
  EXPECT_GT(different, total / 20);
  EXPECT_GT(darkerInHigh, total / 50);
}

// The camera looks along +Z: a red box off to +X must land right of centre, a green box at +Y
// above it, a blue one at -X left of it.
TEST_F(RendererTest, WorldAxesAppearRightUpAndAhead) {
  RenderScene scene;
  scene.camera.position = {0.0f, 0.0f, 0.0f};
  scene.camera.clearColour = {0.0f, 0.0f, 0.0f, 1.0f};
  const auto box = [&](Vec3 at, Vec4 colour) {
    // The quaternion (1, 0, 0, 0) is the identity, so the boxes stay aligned with the axes.
    scene.instances.push_back({PrimitiveKind::Box, trs(at, Quat(1, 0, 0, 0), Vec3(1.5f)), colour});
  };
  box({4.0f, 0.0f, 12.0f}, {1, 0, 0, 1});
  box({0.0f, 3.0f, 12.0f}, {0, 1, 0, 1});
  box({-4.0f, 0.0f, 12.0f}, {0, 0, 1, 1});
  box({0.0f, 0.0f, -12.0f}, {1, 0, 0, 1});  // behind the camera: never seen
  renderer.render(scene, kWidth, kHeight);
  const RgbaImage frame = capture();

  const Centroid red = centroidOf(frame, 0);
  const Centroid green = centroidOf(frame, 1);
  const Centroid blue = centroidOf(frame, 2);
  // These must stop the test: a colour that isn't found has its centroid at (0, 0), which would
  // pass the checks for blue on the left and green at the top.
  ASSERT_GT(red.count, 100);
  ASSERT_GT(green.count, 100);
  ASSERT_GT(blue.count, 100);
  // On a 640 by 360 frame red must lie right of x 384, blue left of 256 and green above row 144.
  EXPECT_GT(red.position.x, kWidth * 0.6f);
  EXPECT_NEAR(red.position.y, kHeight * 0.5f, 10.0f);
  EXPECT_LT(blue.position.x, kWidth * 0.4f);
  EXPECT_LT(green.position.y, kHeight * 0.4f);  // image rows run downwards
  EXPECT_NEAR(green.position.x, kWidth * 0.5f, 10.0f);
  // Red and blue mirror each other about the view axis, so their pixel counts should agree to
  // within a tenth.
  EXPECT_NEAR(red.count, blue.count, red.count / 10);  // the box behind adds nothing
}

}  // namespace
}  // namespace hs::test
