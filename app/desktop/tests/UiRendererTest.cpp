/*
 * Draws small UI lists into the fixture's window, reads the frame back and judges the result by
 * its pixels. Text is checked through the bounding box of the pixels whose colour matches a
 * predicate, while images are sampled at chosen points. Tests clear the window, render and then
 * capture, in that order, so that earlier drawing cannot leak into the result. Further cases cover
 * refused textures and the built-in font that stands in for a missing one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "GlFixture.h"

namespace hs::test {
namespace {

// The bounds start inside out, so the first matching pixel sets all four. They are inclusive:
// columns 10 to 20 have their centre at 15. The bounds and centres of an empty box mean nothing,
// so tests check empty() first.
struct PixelBox {
  int minX = 1 << 30;
  int minY = 1 << 30;
  int maxX = -1;
  int maxY = -1;
  int count = 0;
  bool empty() const { return count == 0; }
  float centreX() const { return (static_cast<float>(minX) + static_cast<float>(maxX)) * 0.5f; }
  float centreY() const { return (static_cast<float>(minY) + static_cast<float>(maxY)) * 0.5f; }
};

template <typename Predicate>
PixelBox boxOf(const RgbaImage& image, Predicate matches) {
  PixelBox box;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (!matches(image.at(x, y))) continue;
      box.minX = std::min(box.minX, x);
      box.minY = std::min(box.minY, y);
      box.maxX = std::max(box.maxX, x);
      box.maxY = std::max(box.maxY, y);
      ++box.count;
    }
  }
  return box;
}

// The three predicates leave a gap between 60 and 128, so dim, blended pixels at glyph edges are
// not taken for red or green. Pure red is not bright, as that needs all three channels.
bool bright(const std::uint8_t* p) { return p[0] > 128 && p[1] > 128 && p[2] > 128; }
bool reddish(const std::uint8_t* p) { return p[0] > 128 && p[1] < 60 && p[2] < 60; }
bool greenish(const std::uint8_t* p) { return p[1] > 128 && p[0] < 60 && p[2] < 60; }

using UiRendererTest = GlFixture;

struct AlignCase {
  UiHAlign h;
  UiVAlign v;
  float expectedCentreX;  // as a fraction across the rect
  float expectedCentreY;  // as a fraction down the rect
};

// The enum values index these tables, so the names must stay in the order of the enumerators.
void PrintTo(const AlignCase& c, std::ostream* out) {
  static const char* const kH[] = {"Left", "Centre", "Right"};
  static const char* const kV[] = {"Top", "Middle", "Bottom"};
  *out << kH[static_cast<int>(c.h)] << "_" << kV[static_cast<int>(c.v)];
}

class TextAlignTest : public GlFixture, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, GlyphPixelsLandInsideTheRectWhereAligned) {
  const AlignCase& c = GetParam();
  const UiRectF rect{40, 60, 560, 200};
  UiDrawList list;
  UiText text;
  text.rect = rect;
  text.text = "HHHH";
  text.pixelSize = 40;
  text.hAlign = c.h;
  text.vAlign = c.v;
  list.add(text);
  clearWindow(0, 0, 0);
  ui.render(list, kWidth, kHeight);
  const PixelBox box = boxOf(capture(), bright);

  // Fatal, since the inverted bounds of an empty box would only give misleading failures below.
  ASSERT_FALSE(box.empty());
  EXPECT_GE(box.minX, rect.x);
  EXPECT_LE(box.maxX, rect.x + rect.width);
  EXPECT_GE(box.minY, rect.y);
  EXPECT_LE(box.maxY, rect.y + rect.height);
  EXPECT_NEAR(box.centreX(), rect.x + rect.width * c.expectedCentreX, 40.0f);
  EXPECT_NEAR(box.centreY(), rect.y + rect.height * c.expectedCentreY, 30.0f);
  EXPECT_GT(box.maxY - box.minY, 20);  // capitals of a 40-pixel font are about 29 pixels tall
}

// The fractions place the centre of the text, not its edge, so left is 0.11 and not 0. That
// expects a centre near 40 + 560 * 0.11 = 101.6 across and, for top, 60 + 200 * 0.1 = 80 down,
// give or take 40 and 30 pixels.
INSTANTIATE_TEST_SUITE_P(Alignments, TextAlignTest,
                         ::testing::Values(AlignCase{UiHAlign::Left, UiVAlign::Top, 0.11f, 0.1f},
                                           AlignCase{UiHAlign::Centre, UiVAlign::Middle, 0.5f, 0.5f},
                                           AlignCase{UiHAlign::Right, UiVAlign::Bottom, 0.89f, 0.9f}));

TEST_F(UiRendererTest, ColourTagsColourTheirTextAndAreNotDrawn) {
  UiDrawList list;
  UiText text;
  text.rect = {20, 20, 600, 80};
  text.text = "<color=#ff0000>HHH</color><color=lime>HHH</color>";
  text.pixelSize = 40;
  list.add(text);
  clearWindow(0, 0, 0);
  ui.render(list, kWidth, kHeight);
  const RgbaImage frame = capture();
  const PixelBox red = boxOf(frame, reddish);
  const PixelBox green = boxOf(frame, greenish);

  ASSERT_FALSE(red.empty());
  ASSERT_FALSE(green.empty());
  EXPECT_LT(red.maxX, green.minX);
  // Only the six letters take room: the tags themselves are not drawn.
  UiText plain = text;
  // The copy keeps the rect and font size, so any difference in width must come from the tags.
  plain.text = "HHHHHH";
  UiDrawList plainList;
  plainList.add(plain);
  clearWindow(0, 0, 0);
  ui.render(plainList, kWidth, kHeight);
  const PixelBox white = boxOf(capture(), bright);
  // Drawn widths may differ by two pixels at the glyph edges. The next check compares measureText
  // as well, so that layout and drawing agree about the tags.
  EXPECT_NEAR(green.maxX - red.minX, white.maxX - white.minX, 2);
  EXPECT_NEAR(ui.measureText(text).x, ui.measureText(plain).x, 0.5f);
}

TEST_F(UiRendererTest, TexturedImageShowsItsTexels) {
  // Two rows of two RGBA texels: red and green, then blue and white.
  const std::vector<std::uint8_t> texels{255, 0, 0, 255, 0, 255, 0, 255,  //
                                         0, 0, 255, 255, 255, 255, 255, 255};
  const int texture = ui.uploadTexture(2, 2, texels);
  ASSERT_NE(texture, 0);
  UiDrawList list;
  list.add(UiImage{.rect = {100, 100, 100, 100}, .texture = texture});
  clearWindow(0, 0, 0);
  ui.render(list, kWidth, kHeight);
  const RgbaImage frame = capture();

  // Each texel covers 50 pixels, so 125 and 175 are texel centres, where even linear filtering
  // gives nearly pure colour. The pixel's own centre at 125.5 is 1% of a texel off, about 2.5
  // levels of 255, which the tolerance of 8 absorbs.
  const auto expectPixel = [&](int x, int y, int r, int g, int b) {
    const std::uint8_t* p = frame.at(x, y);
    EXPECT_NEAR(p[0], r, 8) << x << "," << y;
    EXPECT_NEAR(p[1], g, 8) << x << "," << y;
    EXPECT_NEAR(p[2], b, 8) << x << "," << y;
  };
  expectPixel(125, 125, 255, 0, 0);  // the texture's first row is the image's top
  expectPixel(175, 125, 0, 255, 0);
  expectPixel(125, 175, 0, 0, 255);
  expectPixel(175, 175, 255, 255, 255);
  // Outside the rect, so the clear colour must survive.
  expectPixel(90, 90, 0, 0, 0);
}

// The centre is at (300, 180). A quarter sweep clockwise from the top covers the upper right
// quadrant, and the three samples lie 50 pixels from the centre along both axes.
TEST_F(UiRendererTest, RadialFillCoversOnlyItsSweep) {
  UiDrawList list;
  list.add(UiImage{.rect = {200, 80, 200, 200}, .fillAmount = 0.25f,
                   .fillMethod = UiFillMethod::Radial360, .fillOrigin = UiFillOrigin::Top});
  clearWindow(0, 0, 0);
  ui.render(list, kWidth, kHeight);
  const RgbaImage frame = capture();
  EXPECT_TRUE(bright(frame.at(350, 130)));   // top right: swept
  EXPECT_FALSE(bright(frame.at(250, 130)));  // top left
  EXPECT_FALSE(bright(frame.at(350, 230)));  // bottom right
}

struct BadTexture {
  int width;
  int height;
  std::size_t bytes;
  const char* line;
};

void PrintTo(const BadTexture& c, std::ostream* out) {
  *out << c.width << "x" << c.height << "_" << c.bytes << "_bytes";
}

class BadTextureTest : public GlFixture, public ::testing::WithParamInterface<BadTexture> {};

TEST_P(BadTextureTest, IsRefusedWithOneLine) {
  const BadTexture& c = GetParam();
  const std::vector<std::uint8_t> data(c.bytes, 0);
  EXPECT_EQ(ui.uploadTexture(c.width, c.height, data), 0);
  // The whole log is counted, so a stray line from the fixture's set-up would fail this too.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, c.line);
}

// A 2x2 texture needs 2 * 2 * 4 = 16 bytes. In the other cases the byte count fits the size, sign
// aside, so it is the range check that has to refuse them.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTextureTest,
    ::testing::Values(BadTexture{2, 2, 15, "UiRenderer: texture data is 15 bytes, expected 16"},
                      BadTexture{0, 4, 0, "UiRenderer: texture size 0x4 is out of range"},
                      BadTexture{-3, 4, 48, "UiRenderer: texture size -3x4 is out of range"},
                      BadTexture{9000, 1, 36000, "UiRenderer: texture size 9000x1 is out of range"}));

// A missing font must not make init() fail. The fixture's own renderer keeps its font, which shows
// that the fallback belongs to one renderer and not to them all.
TEST_F(UiRendererTest, MissingFontFallsBackWithOneWarning) {
  UiRenderer fallback(log, "/nonexistent/fonts");
  ASSERT_TRUE(fallback.init());
  EXPECT_TRUE(fallback.usingFallbackFont());
  EXPECT_EQ(log.count("UiRenderer: font /nonexistent/fonts/DejaVuSans.ttf is missing; using the built-in font"), 1u);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_FALSE(ui.usingFallbackFont());

  UiDrawList list;
  UiText text;
  text.rect = {20, 20, 300, 60};
  text.text = "Still readable";
  text.pixelSize = 26;
  list.add(text);
  clearWindow(0, 0, 0);
  fallback.render(list, kWidth, kHeight);
  EXPECT_FALSE(boxOf(capture(), bright).empty());
}

}  // namespace
}  // namespace hs::test
